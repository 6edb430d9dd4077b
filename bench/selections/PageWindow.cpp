/*
 * Shows one QML page in a window of its own so that its actions can be timed with real drawing.
 * The constructor installs the shared theme and motion, writes a small QML document around the
 * page, loads it and hands the window to ActionTimer; the destructor undoes this in reverse. The
 * shared instances and the timer's window are process-wide, so only one PageWindow may exist at a
 * time.
 */
#include "PageWindow.h"

#include "ActionTimer.h"

#include "app/MainWindowPlacement.h"
#include "ui/quick/LFMotion.h"
#include "ui/quick/LFTheme.h"

#include <QDir>
#include <QList>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>

#include <cstdio>

namespace corvane::bench {

namespace {

// The unfolded sidebar's width, left of the page.
constexpr int sidebarWidth = 240;

} // namespace

struct PageWindow::Looks {
    explicit Looks(UserDefaults& defaults)
        : theme(defaults, nullptr)
    {
        // Reduced motion keeps animations from stretching the measured times.
        motion.setReduceMotion(true);
        LFTheme::setSharedInstance(&theme);
        LFMotion::setSharedInstance(&motion);
    }
    ~Looks()
    {
        LFMotion::setSharedInstance(nullptr);
        LFTheme::setSharedInstance(nullptr);
    }

    LFTheme theme;
    LFMotion motion{nullptr, nullptr};
};

PageWindow::PageWindow(UserDefaults& defaults, const QString& module, const QString& view,
                       const QVariantMap& properties)
    : looks_(std::make_unique<Looks>(defaults))
    , engine_(std::make_unique<QQmlApplicationEngine>())
{
    QStringList required;
    QStringList bound;
    // For the key viewModel this gives "required property var viewModel" on the window and
    // "viewModel: window.viewModel" on the page.
    for (auto property = properties.begin(); property != properties.end(); ++property) {
        required << QStringLiteral("required property var %1").arg(property.key());
        bound << QStringLiteral("%1: window.%1").arg(property.key());
    }
    // The first arg call fills %1 to %4 in one pass; the three numbers then fill %5 to %7 in
    // order.
    const QString text =
        QStringLiteral(
            "import QtQuick\nimport QtQuick.Window\nimport Corvane.UI\nimport %1\n"
            "Window {\n id: window\n %2\n width: %5\n height: %6\n visible: false\n"
            " %3 {\n  objectName: \"benchPage\"\n  anchors.fill: parent\n  anchors.leftMargin: %7\n  %4\n }\n}\n")
            .arg(module, required.join(QStringLiteral("\n ")), view, bound.join(QStringLiteral("\n  ")))
            .arg(kMainWindowMaximumWidth)
            .arg(kMainWindowMaximumPlacedHeight)
            .arg(sidebarWidth);
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(engine_.get(), &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            std::fprintf(stderr, "%s\n", qPrintable(warning.toString()));
    });
    // Must come before loadData, since required properties need their values at creation.
    engine_->setInitialProperties(properties);
    engine_->loadData(text.toUtf8(), QUrl::fromLocalFile(QDir::temp().filePath(view + QStringLiteral("Bench.qml"))));
    if (engine_->rootObjects().size() != 1) {
        std::fprintf(stderr, "the page %s did not load\n", qPrintable(view));
        return;
    }
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().constFirst());
    if (window_ == nullptr)
        return;
    window_->show();
    ActionTimer::setShownWindow(window_);
    // The page as it first shows, before any action.
    ActionTimer::settle();
}

PageWindow::~PageWindow()
{
    ActionTimer::setShownWindow(nullptr);
    // Destroys the page before looks_ clears the theme and motion it uses.
    engine_.reset();
}

QObject* PageWindow::view() const
{
    return window_ ? window_->findChild<QObject*>(QStringLiteral("benchPage")) : nullptr;
}

} // namespace corvane::bench
