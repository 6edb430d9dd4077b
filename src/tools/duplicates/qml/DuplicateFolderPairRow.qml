import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Duplicates

// One folder pair of the folders mode: a tick for all its removable copies, the two folders
// with an arrow from the one kept to the one cleaned, what the pair means, up to five file
// icons, the bytes it frees and "Review". A click anywhere on the card but on Review toggles
// it; its menu shows either folder in the file manager. The first row carries a note.
Item {
    id: root

    // A pair row with DuplicateFinderPageModel's pair roles.
    property var pair: ({})
    // LFCheckbox's state.
    property int checkState: LFCheckbox.Off
    property bool showsNote: false
    property var onToggle: function() {}
    property var onReview: function() {}
    property var reveal: function(path) {}

    readonly property bool isHovered: pointer.containsMouse || review.hovered
    readonly property bool isTicked: checkState !== LFCheckbox.Off

    property real hoverAmount: isHovered ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }

    implicitWidth: 720
    implicitHeight: Math.max(44, texts.implicitHeight, size.implicitHeight, review.implicitHeight) + 32

    LFColor { id: tickedEdge; builder: LFColor.TwinHex; light: "#1A1A1C"; dark: "#3470E4"; opacity: 0.85 }
    LFColor { id: plainEdge; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.045); dark: Qt.rgba(1, 1, 1, 0.063) }

    LFShadow {
        anchors.fill: parent
        cornerRadius: 20
        radius: 10 + 6 * root.hoverAmount
        offsetY: 6
        color: Qt.rgba(0, 0, 0, 0.05 + 0.05 * root.hoverAmount)
    }
    Rectangle {
        objectName: "pairCard"
        anchors.fill: parent
        radius: 20
        color: LFTheme.lfCard
        border.width: root.isTicked ? 1.5 : 1
        border.color: root.isTicked ? tickedEdge.value : plainEdge.value
    }

    // The whole card is the hit area; Review sits above it and takes its own clicks.
    LFClickArea {
        id: pointer
        objectName: "pairPointer"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        focusRingRadius: 20
        // Inside the row: the list clips at its edges.
        focusRingGap: -1
        Accessible.ignored: true
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.openMenu()
        }
        onActivated: root.onToggle()
    }

    Row {
        id: content
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18

        Item {
            objectName: "pairCheckbox"
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            Accessible.role: Accessible.CheckBox
            Accessible.name: "Clean copies in " + (root.pair.removeLabel || "")
            Accessible.checked: root.checkState === LFCheckbox.On
            Accessible.onPressAction: root.onToggle()

            LFCheckbox {
                anchors.fill: parent
                size: 20
                checkState: root.checkState
            }
        }

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            LFFolderIcon {
                objectName: "pairKeepIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 36
                kind: root.pair.keepKind || "plain"
                ToolTip.visible: keepHover.hovered
                ToolTip.text: root.pair.keepFolder || ""
                HoverHandler { id: keepHover }
            }
            LFSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow.right"
                pointSize: 11
                weight: Font.DemiBold
                color: LFTheme.lfTertiaryText
            }
            LFFolderIcon {
                objectName: "pairRemoveIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 36
                kind: root.pair.removeKind || "plain"
                ToolTip.visible: removeHover.hovered
                ToolTip.text: root.pair.removeFolder || ""
                HoverHandler { id: removeHover }
            }
        }

        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - 18 - x - 12 - size.width - 18 - review.width - 18)
            spacing: 3

            LFText {
                objectName: "pairTitle"
                width: parent.width
                text: root.pair.title || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                size: 14.5
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            LFText {
                objectName: "pairSubtitle"
                width: parent.width
                text: root.pair.subtitle || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                size: 12
                color: LFTheme.lfSecondaryText
            }
            Row {
                objectName: "pairFileIcons"
                topPadding: 5
                spacing: 4

                Repeater {
                    model: root.pair.extensions || []

                    LFFileIcon {
                        required property string modelData
                        objectName: "pairFileIcon"
                        width: 20
                        height: 25
                        fileExtension: modelData
                    }
                }
                Item {
                    visible: more.visible
                    width: 2
                    height: 1
                }
                LFText {
                    id: more
                    objectName: "pairMoreCopies"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (root.pair.moreText || "").length > 0
                    text: root.pair.moreText || ""
                    size: 11
                    color: LFTheme.lfSecondaryText
                }
            }
        }
    }

    Column {
        id: size
        x: review.x - 18 - width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        LFText {
            objectName: "pairBytes"
            anchors.right: parent.right
            text: root.pair.sizeText || ""
            family: LFTheme.monoFamily
            size: 16
            weight: Font.Medium
            color: LFTheme.lfPrimaryText
        }
        LFText {
            objectName: "pairCopies"
            anchors.right: parent.right
            text: root.pair.copiesText || ""
            size: 11.5
            color: LFTheme.lfSecondaryText
        }
    }

    LFSecondaryButton {
        id: review
        objectName: "pairReview"
        x: root.width - 18 - width
        anchors.verticalCenter: parent.verticalCenter
        text: "Review"
        onClicked: root.onReview()
    }

    // Only the first row carries it: made for that row alone.
    Loader {
        x: size.x - 12 - width
        y: 12 - height
        active: root.showsNote
        sourceComponent: LFStickyNote {
            objectName: "pairNote"
            enabled: false
            // Stuck on the row's top edge before its size, its foot above the texts: it covers
            // nothing and takes no room from the title.
            text: "the originals always stay"
            tone: "yellow"
            tilt: 5
            hasPaperclip: true
            noteWidth: 120
        }
    }

    // The context menu, built on first use: a list makes a row for every pair it shows.
    property Menu menu: null

    function openMenu() {
        if (!menu)
            menu = menuComponent.createObject(root)
        menu.popup()
    }

    Component {
        id: menuComponent

        Menu {
            objectName: "pairMenu"

            MenuItem {
                objectName: "revealKeepFolder"
                text: root.pair.keepRevealTitle || ""
                onTriggered: root.reveal(root.pair.keepFolder)
            }
            MenuItem {
                objectName: "revealRemoveFolder"
                text: root.pair.removeRevealTitle || ""
                onTriggered: root.reveal(root.pair.removeFolder)
            }
        }
    }
}
