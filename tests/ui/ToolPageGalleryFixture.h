#pragma once

#include "QmlPageTest.h"
#include "support/ManualMotionClock.h"
#include "ui/quick/LFDoneFreeSpace.h"

#include <QLocale>

#include <algorithm>
#include <optional>
#include <vector>

namespace corvane::test {

// The tool-page gallery in one state, in an English locale. The done pages measure a fake
// volume on a clock the test moves: the readings in turn, the last one repeating.
class ToolPageGalleryTest : public QmlPageTest {
protected:
    void SetUp() override
    {
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        LFDoneFreeSpace::useMeasuring(
            [this]() -> std::optional<qint64> {
                ++measurements;
                if (readings.empty())
                    return std::nullopt;
                return readings[std::min(measurements, readings.size()) - 1];
            },
            time.scheduler());
    }

    void TearDown() override
    {
        QmlPageTest::TearDown();
        LFDoneFreeSpace::useDefaultMeasuring();
        QLocale::setDefault(savedLocale);
    }

    void load(const char* state, bool reduceMotion = false, QVariantMap properties = {})
    {
        properties.insert(QStringLiteral("state"), QString::fromLatin1(state));
        loadPage(QStringLiteral("ToolPageGallery.qml"), properties, reduceMotion);
    }

    static QQuickItem* inside(QQuickItem* from, const char* name)
    {
        return from ? findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    static QString text(QQuickItem* textItem) { return textItem ? textItem->property("text").toString() : QString(); }
    static QRectF sceneRect(QQuickItem* of) { return of->mapRectToScene(QRectF(0, 0, of->width(), of->height())); }

    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        clickAt(sceneRect(target).center());
    }
    void clickAt(QPointF scenePoint)
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, scenePoint.toPoint());
        QCoreApplication::processEvents();
    }

    // Finishes a running animation at once, as if its time had passed.
    static void finish(QObject* animation)
    {
        ASSERT_NE(animation, nullptr);
        QMetaObject::invokeMethod(animation, "complete");
    }

    QLocale savedLocale;
    ManualMotionClock time;
    std::vector<std::optional<qint64>> readings{std::optional<qint64>(50'000'000'000)};
    std::size_t measurements = 0;
};

} // namespace corvane::test
