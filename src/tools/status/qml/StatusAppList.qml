pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.Status

// The "Running now" card: the apps that use the most, sorted by processor or memory, the top
// eight or all of them, each with a Quit button.
LFCardSurface {
    id: root

    required property StatusPageModel pageModel
    property bool isMarked: false

    cornerRadius: 20
    implicitHeight: column.implicitHeight + 14 + 6

    LFColor { id: markBlue; light: "#2459C8"; dark: "#9CB4E6" }

    Column {
        id: column
        x: 20
        y: 14
        width: root.width - 40

        // Header row.
        Item {
            width: parent.width
            height: titleButton.implicitHeight + 6

            T.AbstractButton {
                id: titleButton
                objectName: "statusAppListTitle"
                anchors.left: parent.left
                implicitWidth: titleRow.implicitWidth
                implicitHeight: titleRow.implicitHeight
                text: root.pageModel.listTitle
                Accessible.name: root.pageModel.showsAllApps ? "Show only the top apps" : "Show everything that’s running"
                onClicked: root.pageModel.toggleShowsAllApps()

                contentItem: Row {
                    id: titleRow
                    spacing: 6

                    Text {
                        objectName: "statusAppListTitleText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: titleButton.text.toUpperCase()
                        color: LFTheme.lfTertiaryText
                        font.family: LFTheme.monoFamily
                        font.weight: Font.Medium
                        font.pointSize: LFToolPage.pointSize(11)
                        font.letterSpacing: 1.1
                    }
                    LFSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.pageModel.showsAllApps ? "chevron.up" : "chevron.down"
                        pointSize: 8
                        weight: Font.Bold
                        color: LFTheme.lfTertiaryText
                    }
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: titleButton.verticalCenter
                spacing: 10

                Item {
                    width: 118
                    height: cpuHeader.implicitHeight
                    StatusSortHeader {
                        id: cpuHeader
                        objectName: "statusSortCpu"
                        anchors.right: parent.right
                        text: "CPU"
                        isActive: !root.pageModel.sortsByMemory
                        onClicked: root.pageModel.sortBy("cpu")
                    }
                }
                Item {
                    width: 78
                    height: memoryHeader.implicitHeight
                    StatusSortHeader {
                        id: memoryHeader
                        objectName: "statusSortMemory"
                        anchors.right: parent.right
                        text: "Memory"
                        isActive: root.pageModel.sortsByMemory
                        onClicked: root.pageModel.sortBy("memory")
                    }
                }
                Item { width: 56; height: 1 }
            }
        }

        Text {
            objectName: "statusAppListPlaceholder"
            visible: rows.count === 0
            width: parent.width
            height: visible ? Math.max(80, implicitHeight) : 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.pageModel.placeholder
            color: LFTheme.lfSecondaryText
            font.pointSize: LFToolPage.pointSize(13)
        }

        Repeater {
            id: rows
            model: root.pageModel.apps

            StatusAppRow {
                required appId
                required name
                required detail
                required cpuText
                required load
                required meter
                required memoryText
                required canQuit
                required isQuitting

                objectName: "statusAppRow-" + name
                width: column.width
                onQuit: root.pageModel.quit(appId)
            }
        }

        T.AbstractButton {
            id: showAll
            objectName: "statusShowAll"
            visible: root.pageModel.hasShowAll
            width: parent.width
            height: visible ? implicitHeight : 0
            implicitHeight: showAllText.implicitHeight + 18
            text: root.pageModel.showAllTitle
            onClicked: root.pageModel.toggleShowsAllApps()

            LFResultsRowRule {}

            contentItem: Text {
                id: showAllText
                text: showAll.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: LFTheme.lfSecondaryText
                font.weight: Font.Medium
                font.pointSize: LFToolPage.pointSize(12)
            }
        }
    }

    // The outline "See apps" lays over the card for a moment.
    Rectangle {
        objectName: "statusAppListMark"
        anchors.fill: parent
        radius: 20
        color: "transparent"
        border.width: 2
        border.color: markBlue.value
        opacity: root.isMarked ? 0.55 : 0

        Behavior on opacity { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutCubic } }
    }
}
