import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.SmartScan

// The tune-up explanation on the right of the desk: what runs after the clean, the "Open"
// button to the Tune-up page, and the two groups Smart Scan offers. The ticks are the shared
// tune-up model's, so the Tune-up page and the clean bar follow them.
Item {
    id: root

    // The results desk, handed over by its slot.
    property Item desk: null

    readonly property SmartScanTuneUpDesk tuneUpDesk: tuneUp

    SmartScanTuneUpDesk {
        id: tuneUp
        tuneUp: root.desk ? root.desk.tuneUp : null
    }

    LFColor { id: rule; builder: LFColor.Twin; light: "#F0F0EC"; dark: "#26262A" }

    Item {
        id: header
        width: parent.width
        height: Math.max(44, titles.implicitHeight, open.implicitHeight) + 12

        PlaceIcon {
            id: icon
            color: "amber"
            size: 44
        }
        Column {
            id: titles
            anchors.left: icon.right
            anchors.leftMargin: 14
            anchors.right: open.left
            anchors.rightMargin: 12
            spacing: 2

            LFText {
                width: parent.width
                text: "Tune-up"
                size: 19
                weight: Font.DemiBold
            }
            LFText {
                width: parent.width
                text: "Runs after the clean. Your files aren\u2019t touched; the Dock and menu bar blink once."
                size: 12.5
                color: LFTheme.lfSecondaryText
                wrapMode: Text.WordWrap
            }
        }
        LFCardButton {
            id: open
            objectName: "tuneUpOpen"
            anchors.right: parent.right
            text: "Open"
            systemImage: "arrow.up.right"
            onClicked: if (root.desk) root.desk.openTool("tuneUp")
        }
    }

    ListView {
        id: groupList
        objectName: "tuneUpGroups"
        y: header.height
        width: parent.width
        height: Math.max(0, root.height - y)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // In the card's margin beside the groups, never over their boxes.
        ScrollBar.vertical: LFScrollBar {
            objectName: "tuneUpGroupsScrollBar"
            parent: root
            x: root.width + (22 - width) / 2
            y: groupList.y
            width: 7
            height: groupList.height
        }
        model: tuneUp.groups
        delegate: T.AbstractButton {
            id: group

            required property int index
            required property string title
            required property string subtitle
            required property bool isAvailable
            required property int tickState
            required property string fixCount

            objectName: "tuneUpGroup-" + index
            width: ListView.view.width
            implicitHeight: 11 + Math.max(20, labels.implicitHeight) + 11
            enabled: isAvailable
            opacity: isAvailable ? 1 : 0.55
            Accessible.name: title
            onClicked: tuneUp.toggleGroup(index)

            Rectangle { width: parent.width; height: 1; color: rule.value }
            LFCheckbox {
                id: box
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                checkState: group.tickState
            }
            Column {
                id: labels
                anchors.left: box.right
                anchors.leftMargin: 14
                anchors.right: count.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                LFText {
                    width: parent.width
                    text: group.title
                    size: 13.5
                    weight: Font.DemiBold
                }
                LFText {
                    objectName: "groupSubtitle"
                    width: parent.width
                    text: group.subtitle
                    size: 11.5
                    color: LFTheme.lfSecondaryText
                    elide: Text.ElideRight
                }
            }
            LFText {
                id: count
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: group.fixCount
                size: 12
                family: LFTheme.monoFamily
                color: LFTheme.lfSecondaryText
            }
        }
    }
}
