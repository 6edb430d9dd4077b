pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Junk

// One group of the detail pane: its checkbox (or, when an open app holds it, the tick for
// quitting that app and cleaning), the owner's icon, name and file count, the "Open" or
// "Quits" tag, the size and the chevron that opens its files.
Item {
    id: root

    required property JunkCleanupViewModel viewModel
    property bool busy: false
    property string groupId
    property int category: 0
    property string name
    property bool usesAppName: false
    property string ownerBundleIdentifier
    property string subtitle
    property bool isHeld: false
    property string quitsAppName
    property bool isQuitTicked: false
    // LFCheckbox's checkState of the group's box or of its quit box.
    property int checkState: 0
    property bool canTick: false
    property string sizeText
    property bool isExpanded: false
    property string checkboxLabel

    // The chevron: open or close the file list.
    signal expandToggled()

    implicitHeight: Math.max(34, texts.implicitHeight) + 22

    Row {
        id: leading
        anchors.verticalCenter: parent.verticalCenter
        spacing: 11

        AbstractButton {
            objectName: root.isHeld ? "junkQuitCheckbox" : "junkGroupCheckbox"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 20
            implicitHeight: 20
            enabled: (root.isHeld || root.canTick) && !root.busy
            opacity: root.isHeld || root.canTick ? 1 : 0.35
            Accessible.name: root.checkboxLabel
            onClicked: {
                if (root.isHeld)
                    root.viewModel.toggleQuit(root.groupId)
                else
                    root.viewModel.toggleGroup(root.groupId)
            }
            contentItem: LFCheckbox {
                size: 20
                checkState: root.checkState
            }
        }
        LocalApplicationIconView {
            anchors.verticalCenter: parent.verticalCenter
            bundleIdentifier: root.ownerBundleIdentifier
            fallbackSystemImage: JunkCategoryArt.symbol(root.category)
            size: 34
        }
    }

    Column {
        id: texts
        x: leading.width + 11
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, trailing.x - 8 - 11 - x)
        spacing: 2

        LocalApplicationNameView {
            objectName: "junkGroupName"
            width: parent.width
            bundleIdentifier: root.usesAppName ? root.ownerBundleIdentifier : ""
            fallbackName: root.name
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: LFTheme.lfPrimaryText
            font.pointSize: LFToolPage.pointSize(13.5)
            font.weight: Font.DemiBold
        }
        LFText {
            objectName: "junkGroupSubtitle"
            width: parent.width
            text: root.subtitle
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            size: 11.5
            color: LFTheme.lfSecondaryText
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 11

        // Made only for a group an open app holds: most rows show no tag.
        ComponentInstance {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isHeld
            width: implicitWidth
            height: implicitHeight
            component: root.isHeld ? heldTags : null
        }
        Component {
            id: heldTags

            Row {
                LFColor { id: openInk; light: "#8E3A07"; dark: "#E8A06F" }
                LFColor { id: openFill; light: "#FBE9DC"; dark: "#422E23" }

                LFQuitsAppTag {
                    objectName: "junkQuitsTag"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.isQuitTicked
                    appName: root.quitsAppName
                }
                LFResultsTag {
                    objectName: "junkOpenTag"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.isQuitTicked
                    title: "Open"
                    ink: openInk.value
                    fill: openFill.value
                }
            }
        }
        LFText {
            objectName: "junkGroupSize"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(64, implicitWidth)
            horizontalAlignment: Text.AlignRight
            text: root.sizeText
            size: 13.5
            weight: Font.Medium
            family: LFTheme.monoFamily
            color: LFTheme.lfPrimaryText
        }
        AbstractButton {
            objectName: "junkGroupChevron"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 22
            implicitHeight: 22
            Accessible.name: root.isExpanded ? "Hide files" : "Show files"
            onClicked: root.expandToggled()
            contentItem: Item {
                LFSymbol {
                    anchors.centerIn: parent
                    name: "chevron.down"
                    pointSize: 11
                    weight: Font.DemiBold
                    color: LFTheme.lfTertiaryText
                    rotation: root.isExpanded ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
                }
            }
        }
    }
}
