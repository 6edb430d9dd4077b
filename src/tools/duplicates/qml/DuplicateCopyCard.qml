import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Duplicates

// One copy of a group: its picture over its path and date, and either the "Keep" label of the
// copy kept or the "Remove" tick, with the reason beside it when removing it frees nothing, or
// in its place when there is nothing to tick. A click ticks or unticks it (never the keeper); a double click
// also shows it in the preview window. The keeper carries a note. Its menu previews the copy,
// shows it in the file manager or hides its location. Turned by tilt about its centre.
Item {
    id: root

    property duplicateCopy item
    property bool isSelected: false
    property bool isKeeper: false
    property bool showsNote: false
    property real tilt: 0
    // Functions without arguments.
    property var toggle: function() {}
    property var ignoreLocation: function() {}

    // Another name of its file stays in the group: there is nothing to tick.
    readonly property bool mayTick: !item.sharesItsFile
    readonly property string path: item.path || ""
    readonly property string modifiedText: DuplicateViews.modifiedText(item)
    readonly property string sharedNameText: "Another name of a file that stays: removing it frees nothing"
    readonly property string nameElsewhereText: "Its file has another name outside the scanned folders: removing it frees nothing"
    // Why the tick frees nothing, or why there is none; said on the card where the tick is.
    readonly property string tickNote: !mayTick ? sharedNameText : item.keepsANameElsewhere ? nameElsewhereText : ""
    // Not the reason's own visible, which a hidden card (the grid's measure) reads as false.
    readonly property bool showsTickNote: !isKeeper && tickNote.length > 0

    // Ticking eases the edge in.
    property real selectedAmount: isSelected ? 1 : 0
    Behavior on selectedAmount { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }

    // A click, or the second click of a double click: every click toggles all but the keeper; a
    // double click also previews, so a double click on another copy leaves its tick as it was.
    function handleClick(clickCount) {
        if (!root.isKeeper && root.mayTick)
            root.toggle()
        if (clickCount >= 2)
            LumenfoldQuickLookController.preview(root.item.url)
    }

    implicitWidth: 240
    implicitHeight: column.y + column.implicitHeight + 14
    rotation: tilt
    Accessible.role: Accessible.Button
    Accessible.name: (item.displayName || "") + ", "
                     + (isKeeper ? "Keep" : isSelected ? "Remove, ticked" : mayTick ? "Remove" : root.sharedNameText)
    Accessible.onPressAction: handleClick(1)

    LFColor { id: well; light: "#F3F3F0"; dark: "#1F1F23" }
    LFColor { id: pathInk; light: "#2B2B2E"; dark: "#D6D6D8" }
    LFColor { id: keepInk; light: "#0F5A36"; dark: "#74BB97" }
    LFColor { id: keepFill; light: "#DDF1E6"; dark: "#20372D" }
    LFColor { id: strongInk; light: "#1A1A1C"; dark: "#ECECEA" }
    LFColor { id: cardEdge; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.04); dark: Qt.rgba(1, 1, 1, 0.056) }

    LFShadow {
        anchors.fill: parent
        cornerRadius: 20
        radius: 14
        offsetY: 10
        color: Qt.rgba(0, 0, 0, 0.10)
    }
    Rectangle {
        objectName: "cardFace"
        anchors.fill: parent
        radius: 20
        color: LFTheme.lfCard
    }
    Rectangle {
        objectName: "cardEdge"
        anchors.fill: parent
        radius: 20
        color: "transparent"
        border.width: root.isSelected ? 2 : 1
        border.color: LFTheme.mix(cardEdge.value, strongInk.value, root.selectedAmount)
    }

    LFClickArea {
        id: pointer
        objectName: "cardPointer"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        clicksActivate: false
        // A keeper's card, or one that may not be ticked, has nothing for Space to do.
        tabStop: root.mayTick && !root.isKeeper
        focusRingRadius: 20
        Accessible.ignored: true
        onActivated: root.handleClick(1)
        // A press that turned into a drag across the cards is the band's, not a click.
        property point pressedAt
        property bool dragged: false
        onPressed: mouse => {
            pressedAt = Qt.point(mouse.x, mouse.y)
            dragged = false
        }
        onPositionChanged: mouse => {
            if (pressed && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) >= Qt.styleHints.startDragDistance)
                dragged = true
        }
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.openMenu()
            else if (!dragged)
                root.handleClick(1)
        }
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.handleClick(2)
        }
        ToolTip.visible: containsMouse && root.path.length > 0
        ToolTip.delay: 600
        ToolTip.text: root.item.shownPath || ""
    }

    Item {
        id: pictureArea
        objectName: "pictureArea"
        x: 10
        y: 10
        width: root.width - 20
        height: 124

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: well.value
        }
        // Under the picture itself, which keeps its proportions inside the square.
        LFShadow {
            x: thumbnail.x + thumbnail.pictureRect.x
            y: thumbnail.y + thumbnail.pictureRect.y
            width: thumbnail.pictureRect.width
            height: thumbnail.pictureRect.height
            cornerRadius: 2
            radius: 6
            offsetY: 4
            color: Qt.rgba(0, 0, 0, 0.18)
            visible: thumbnail.status === DuplicateThumbnailRequest.Picture
        }
        DuplicateItemThumbnailView {
            id: thumbnail
            objectName: "cardThumbnail"
            anchors.centerIn: parent
            width: 92
            height: 92
            url: root.item.url || ""
            fileExtension: root.item.pathExtension || ""
        }
        DuplicateExtensionChip {
            objectName: "cardChip"
            x: 10
            y: parent.height - height - 10
            fileExtension: root.item.pathExtension || ""
        }
    }

    Column {
        id: column
        x: 16
        y: pictureArea.y + pictureArea.height + 12
        width: root.width - 32
        spacing: 3

        LFText {
            objectName: "cardPath"
            width: parent.width
            text: DuplicateViews.displayPath(root.path)
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideMiddle
            family: LFTheme.monoFamily
            size: 11.5
            color: pathInk.value
        }
        LFText {
            objectName: "cardModified"
            width: parent.width
            visible: root.modifiedText.length > 0
            text: root.modifiedText
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            size: 12
            color: LFTheme.lfSecondaryText
        }
        Item {
            objectName: "tickArea"
            width: parent.width
            height: 9 + (root.isKeeper ? keepLabel.height
                         : !root.mayTick ? tickReason.height
                         : removeButton.height + (root.showsTickNote ? 6 + tickReason.height : 0))

            Rectangle {
                id: keepLabel
                objectName: "keepLabel"
                y: 9
                visible: root.isKeeper
                width: keepRow.implicitWidth + 20
                height: keepRow.implicitHeight + 10
                radius: height / 2
                color: keepFill.value

                Row {
                    id: keepRow
                    anchors.centerIn: parent
                    spacing: 5

                    LFSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "checkmark"
                        pointSize: 12
                        weight: Font.DemiBold
                        color: keepInk.value
                    }
                    LFText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Keep"
                        size: 12
                        weight: Font.DemiBold
                        color: keepInk.value
                    }
                }
            }

            AbstractButton {
                id: removeButton
                objectName: "removeButton"
                y: 9
                visible: !root.isKeeper && root.mayTick
                implicitWidth: removeRow.implicitWidth
                implicitHeight: removeRow.implicitHeight
                Accessible.name: root.tickNote.length > 0 ? "Remove, " + root.tickNote : "Remove"
                onClicked: root.toggle()
                contentItem: Row {
                    id: removeRow
                    spacing: 8

                    LFCheckbox {
                        objectName: "removeCheckbox"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 18
                        checkState: root.isSelected ? LFCheckbox.On : LFCheckbox.Off
                    }
                    LFText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Remove"
                        size: 12.5
                        weight: Font.Medium
                        color: LFTheme.lfPrimaryText
                    }
                }
                background: Item {}
            }

            // In place of the tick that cannot be, or under the one that frees nothing.
            LFText {
                id: tickReason
                objectName: "tickReason"
                y: root.mayTick ? removeButton.y + removeButton.height + 6 : 9
                width: parent.width
                visible: root.showsTickNote
                text: root.tickNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                size: 11.5
                color: LFTheme.lfSecondaryText
            }
        }
    }

    // The keeper's note over the top trailing corner, 14 further right and 30 up. It grows from
    // nothing about its centre as it comes and shrinks away as it goes.
    // The note itself is made only while it shows or shrinks away: most cards never carry it.
    // One made after the card's first moments is already stuck, as one made with the card would
    // have been by then.
    property bool noteSettled: false
    Timer {
        interval: 400
        running: true
        onTriggered: root.noteSettled = true
    }
    Item {
        id: keeperNote
        objectName: "keeperNote"
        x: root.width - width + 14
        y: -30
        width: note.width
        height: note.height
        visible: opacity > 0
        scale: root.showsNote ? 1 : 0.00001
        opacity: root.showsNote ? 1 : 0
        Behavior on scale { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }
        Behavior on opacity { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }

        Loader {
            id: note
            active: root.showsNote || keeperNote.opacity > 0
            sourceComponent: LFStickyNote {
                isStuck: root.noteSettled
                text: "kept this copy for you"
                tone: "mint"
                tilt: 6
                hasPaperclip: true
                noteWidth: 104
            }
        }
    }

    // The context menu, built on first use: the detail makes a card for every copy of its group.
    property Menu menu: null

    function openMenu() {
        if (!menu)
            menu = menuComponent.createObject(root)
        menu.popup()
    }

    Component {
        id: menuComponent

        Menu {
            objectName: "cardMenu"

            MenuItem {
                objectName: "quickLook"
                text: "Quick Look"
                onTriggered: LumenfoldQuickLookController.preview(root.item.url)
            }
            MenuItem {
                objectName: "showInFinder"
                text: "Show in Finder"
                onTriggered: DuplicateViews.reveal(root.path)
            }
            MenuSeparator {}
            MenuItem {
                objectName: "ignoreLocation"
                text: "Ignore This Location"
                onTriggered: root.ignoreLocation()
            }
        }
    }
}
