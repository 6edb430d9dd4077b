#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "support/QuickItemSearch.h"

#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Corvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)

namespace {

const char* const rowsPage = R"(
import QtQuick
import Corvane.Settings
Window {
    width: 540; height: 600; visible: true
    Column {
        width: 540
        SettingsRow { objectName: "both"; title: "What Corvane remembers"; detail: "Speeds up Duplicates, Similar Photos and Space Map. Rebuilds itself."; size: "1.2 GB" }
        SettingsRow { objectName: "sizeOnly"; title: "Cache"; size: "1 GB"; SettingsClearButton { text: "Clear" } }
        SettingsRow { objectName: "detailOnly"; title: "Corvane 1.0"; detail: "Nothing leaves your Mac. No analytics, no account." }
        SettingsRow { objectName: "indented"; indented: true; title: "Already turned it on?"; detail: "macOS lets Corvane use it after a restart."; SettingsClearButton { text: "Quit & Reopen" } }
    }
}
)";

TEST(SettingsRow, ShowsTitleDetailAndSizeAsTheyAreGiven)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(rowsPage, QUrl(QStringLiteral("file:///rows.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    struct Case {
        const char* row;
        bool detailShown;
        const char* sizePart; // empty: none after the detail
        qreal textLeft;
    };
    const Case cases[] = {
        {"both", true, " \u00B7 1.2 GB", 0},
        {"sizeOnly", false, "", 0},
        {"detailOnly", true, "", 0},
        {"indented", true, "", 26},
    };
    for (const Case& c : cases) {
        QQuickItem* row = corvane::test::findVisualItem(window->contentItem(), QString::fromLatin1(c.row));
        ASSERT_NE(row, nullptr) << c.row;
        QQuickItem* detail = corvane::test::findVisualItem(row, QStringLiteral("settingsRowDetail"));
        ASSERT_NE(detail, nullptr) << c.row;
        QQuickItem* texts = detail->parentItem();
        QQuickItem* title = texts->childItems().first();

        EXPECT_EQ(detail->isVisible(), c.detailShown) << c.row;
        const QString shown = detail->property("text").toString();
        EXPECT_EQ(shown.contains(QString::fromUtf8(" \u00B7 ")), qstrlen(c.sizePart) > 0) << c.row;
        if (qstrlen(c.sizePart) > 0) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.sizePart).mid(3))) << c.row;
        }
        EXPECT_EQ(texts->x(), c.textLeft) << c.row;
        // The explanation sits under the title, and the row is tall enough for both and its padding.
        if (c.detailShown) {
            EXPECT_GE(detail->y(), title->y() + title->height()) << c.row;
            EXPECT_GE(row->height(), title->height() + detail->height() + 24) << c.row;
        }
        EXPECT_GE(texts->mapToItem(row, QPointF(0, 0)).y(), 0) << c.row;
    }
}

} // namespace
