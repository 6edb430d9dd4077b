#include "tools/largefiles/LargeOldRecords.h"
#include "tools/largefiles/view/LargeOldSectionTiles.h"

#include <QByteArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Corvane_Tools_LargeFilesPlugin)

namespace corvane {
namespace {

using test::largeOldRecord;

// A grid whose tiles note the size they had when their bindings were first worked out.
constexpr char gridSource[] = R"(
import QtQuick
import Corvane.Tools.LargeFiles

Item {
    id: root

    property QtObject files: null
    property var sizesWhenMade: []

    width: 400
    height: 300

    LargeOldTilePool {
        id: pool
        delegate: Component {
            Item {
                property var record: ({})
                property bool isSelected: false
                Component.onCompleted: root.sizesWhenMade.push(record.id + " " + width + "x" + height)
            }
        }
    }
    LargeOldTileWindow {
        id: shown
        source: root.files
        first: 0
        count: 3
    }
    LargeOldTileGrid {
        anchors.fill: parent
        model: shown
        pool: pool
        columns: 2
        cellWidth: 150
        cellHeight: 90
        spacing: 10
    }
}
)";

// A tile made for a file is whole at its cell's size from its first bindings: its texts are laid
// out once, at the width they elide to, rather than again when the grid places it.
TEST(LargeOldTileGridTest, ATileMadeAfreshHasItsCellsSizeFromItsFirstBindings)
{
    QQuickWindow window;
    window.resize(400, 300);
    QQmlEngine engine;
    LargeOldSectionTiles files;
    files.show(
        {largeOldRecord(QStringLiteral("a")), largeOldRecord(QStringLiteral("b")), largeOldRecord(QStringLiteral("c"))},
        {}, {}, false);
    QQmlComponent component(&engine);
    component.setData(QByteArray(gridSource), QUrl(QStringLiteral("qrc:/LargeOldTileGridTest.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> made(
        component.createWithInitialProperties({{QStringLiteral("files"), QVariant::fromValue<QObject*>(&files)}}));
    auto* grid = qobject_cast<QQuickItem*>(made.get());
    ASSERT_NE(grid, nullptr);
    grid->setParentItem(window.contentItem());

    EXPECT_EQ(grid->property("sizesWhenMade").toStringList(),
              (QStringList{QStringLiteral("a 150x90"), QStringLiteral("b 150x90"), QStringLiteral("c 150x90")}));
}

} // namespace
} // namespace corvane
