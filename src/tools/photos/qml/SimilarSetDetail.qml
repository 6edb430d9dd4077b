pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Photos

// The set shown in detail: its title and what kind of set it is, the bytes the ticked photos
// free, the photo kept on a tilted card and the others in a grid of tiles with tick boxes and a
// badge saying how each compares with the one kept. A click ticks or unticks a tile; Shift-click
// ticks every tile from the one clicked last; a band drawn over the grid ticks or unticks the
// tiles it touches. Everything is worked out again from the ticks each time they change; the
// detail keeps only the photo clicked last.
Item {
    id: root

    property similarSet group
    // The suggested keeper (similarPhoto); null for none.
    property var best: null
    // The ids of the ticked photos of this set, as an array of its own; a selection handed to
    // applySelection stands for this set's ticks alone.
    property var selection: []
    property var isSelected: function(id) { return root.selection.indexOf(id) >= 0 }
    // Takes the set's new ticks, a list of ids.
    property var applySelection: function(ids) {}
    // Take a photo (similarPhoto); keepInstead also the keeper shown until now (or null).
    property var toggle: function(photo) {}
    property var keepInstead: function(photo, keeper) {}
    property var ignore: function(photo) {}
    // The anchor of Shift-click ranges; empty for none.
    property string lastClickedID: ""

    readonly property var photos: group.items
    readonly property var groupTicks: photos.filter(photo => root.isSelected(photo.id)).map(photo => photo.id)
    readonly property var keeper: SimilarPhotoViews.keeper(group, best, groupTicks)
    readonly property var gridPhotos: SimilarPhotoViews.gridPhotos(group, keeper)
    readonly property real bytesToFree: SimilarPhotoViews.bytesToFree(group, groupTicks)
    readonly property bool showsNote: best !== null && best !== undefined && keeper !== null
                                      && keeper.id === best.id
    readonly property var layout: SimilarPhotoViews.bodyLayout(body.width)

    // A click on a tile of the grid.
    function handleTileClick(photo) {
        const next = SimilarPhotoViews.tileClickSelection(root.gridPhotos.map(shown => shown.id), root.lastClickedID,
                                                          photo.id, SimilarPhotoViews.shiftIsHeld(), root.selection)
        if (next !== null)
            root.applySelection(next)
        else
            root.toggle(photo)
        root.lastClickedID = photo.id
    }

    LFColor { id: keptInk; builder: LFColor.Twin; light: "#0F5A36"; dark: "#74BB97" }
    LFColor { id: pillFill; builder: LFColor.Twin; light: "#DDF1E6"; dark: "#20372D" }

    LFCardSurface {
        objectName: "detailCard"
        anchors.fill: parent
        cornerRadius: 22
    }

    Item {
        id: header
        objectName: "detailHeader"
        x: 24
        y: 22
        width: root.width - 48
        height: Math.max(titles.implicitHeight, pill.visible ? pill.height : 0)

        Column {
            id: titles
            width: Math.max(0, (pill.visible ? pill.x - 16 : parent.width))
            spacing: 3

            LFText {
                objectName: "detailTitle"
                width: parent.width
                text: SimilarPhotoViews.title(root.group)
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                size: 18
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            LFText {
                objectName: "detailSubtitle"
                width: parent.width
                text: SimilarPhotoViews.subtitle(root.group)
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                size: 12.5
                color: LFTheme.lfSecondaryText
            }
        }

        Rectangle {
            id: pill
            objectName: "toFreePill"
            x: parent.width - width
            visible: root.bytesToFree >= 1
            width: pillText.implicitWidth + 18
            height: pillText.implicitHeight + 10
            radius: 8
            color: pillFill.value

            LFText {
                id: pillText
                objectName: "toFreeText"
                anchors.centerIn: parent
                text: SimilarPhotoViews.toFreeText(root.bytesToFree)
                textFormat: Text.PlainText
                family: LFTheme.monoFamily
                size: 12
                color: keptInk.value
                transform: Translate { id: pillRise }
                // A new figure rises into place from below, as counting up does.
                onTextChanged: {
                    if (!LFMotion.reduceMotion)
                        countUp.restart()
                }
            }
            ParallelAnimation {
                id: countUp
                NumberAnimation { target: pillRise; property: "y"; from: 6; to: 0; duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad }
                NumberAnimation { target: pillText; property: "opacity"; from: 0.2; to: 1; duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad }
            }
        }
    }

    Item {
        id: body
        objectName: "detailBody"
        x: 24
        y: header.y + header.height + 10
        width: root.width - 48
        height: Math.max(0, root.height - 22 - y)

        KeeperCard {
            id: keeperCard
            objectName: "keeperCard"
            visible: root.keeper !== null
            z: 1
            width: root.layout.keeperWidth
            anchors.verticalCenter: parent.verticalCenter
        }

        Flickable {
            id: scroller
            objectName: "gridScroller"
            x: keeperCard.visible ? keeperCard.width + 26 : 0
            width: Math.max(0, body.width - x)
            height: body.height
            contentWidth: width
            contentHeight: gridSelect.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: LFScrollBar {
                id: gridBar
            }

            readonly property int columns: root.layout.columns
            // The columns end before the scroll bar.
            readonly property real columnWidth: Math.max(10, (width - gridBar.room - 12 * (columns - 1)) / columns)
            readonly property int rowCount: Math.ceil(root.gridPhotos.length / columns)

            LFDragSelect {
                id: gridSelect
                objectName: "gridSelect"
                width: scroller.width
                height: Math.max(scroller.height, 24 + scroller.rowCount * (104 + 12) - (scroller.rowCount > 0 ? 12 : 0))
                selection: root.selection
                onApply: next => root.applySelection(next)

                Repeater {
                    model: root.gridPhotos
                    delegate: Item {
                        id: cell

                        required property int index
                        required property var modelData
                        readonly property int column: index % scroller.columns
                        readonly property int row: Math.floor(index / scroller.columns)
                        // Built while its row is in view or next to it.
                        readonly property bool inView: y + height >= scroller.contentY - height
                                                       && y <= scroller.contentY + scroller.height + height

                        objectName: "gridCell"
                        x: column * (scroller.columnWidth + 12)
                        y: 12 + row * (104 + 12)
                        width: scroller.columnWidth
                        height: 104

                        LFDragSelectTile {
                            anchors.fill: parent
                            selectArea: gridSelect
                            tileId: cell.modelData.id
                        }
                        ComponentInstance {
                            anchors.fill: parent
                            component: cell.inView ? tile : null
                        }
                        Component {
                            id: tile

                            PhotoTile {
                                photo: cell.modelData
                            }
                        }
                    }
                }
            }
        }
    }

    // The photo kept: its picture 250 high over "Keeping this one" and its name and size, on a
    // card turned by −2°; the sticky note while it is the suggested keeper.
    component KeeperCard: Item {
        id: card

        readonly property var photo: root.keeper
        readonly property bool isFile: photo !== null && !photo.isLibraryPhoto
        // Built on first use: most visits never open it.
        property Menu menu: null

        function openMenu() {
            if (!menu)
                menu = keeperMenuComponent.createObject(card)
            menu.popup()
        }

        height: column.height + 20
        rotation: -2

        LFShadow {
            anchors.fill: parent
            cornerRadius: 20
            radius: 22
            offsetY: 16
            color: Qt.rgba(0, 0, 0, 0.18)
        }
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: LFTheme.lfCard
        }
        // The whole card opens its menu; only a file has one.
        MouseArea {
            objectName: "keeperCardPointer"
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onClicked: {
                if (card.isFile)
                    card.openMenu()
            }
        }
        Column {
            id: column
            x: 10
            y: 10
            width: card.width - 20

            Item {
                width: parent.width
                height: 250

                SimilarPhotoRoundedThumbnail {
                    objectName: "keeperThumbnail"
                    anchors.fill: parent
                    radius: 12
                    url: card.photo ? card.photo.url : ""
                }
                MouseArea {
                    objectName: "keeperPointer"
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: mouse => {
                        if (mouse.button === Qt.RightButton && card.isFile)
                            card.openMenu()
                    }
                    onDoubleClicked: {
                        if (card.isFile)
                            LumenfoldQuickLookController.preview(card.photo.url)
                    }
                }
            }
            Item {
                objectName: "keeperCaption"
                width: parent.width
                height: Math.max(keepingLabel.height, keeperName.implicitHeight) + 12

                Row {
                    id: keepingLabel
                    x: 4
                    y: 10
                    spacing: 4

                    LFSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "checkmark"
                        pointSize: 12
                        weight: Font.DemiBold
                        color: keptInk.value
                    }
                    LFText {
                        objectName: "keepingLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Keeping this one"
                        textFormat: Text.PlainText
                        size: 12
                        weight: Font.DemiBold
                        color: keptInk.value
                    }
                }
                LFText {
                    id: keeperName
                    objectName: "keeperName"
                    x: Math.max(keepingLabel.x + keepingLabel.width + 8, parent.width - 4 - width)
                    y: 10
                    width: Math.min(implicitWidth, Math.max(0, parent.width - 4 - keepingLabel.width - 12))
                    text: card.photo ? card.photo.displayName + " · " + LFToolPage.sizeText(card.photo.allocatedSize)
                                     : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    family: LFTheme.monoFamily
                    size: 11.5
                    color: LFTheme.lfSecondaryText
                }
            }
        }

        LFStickyNote {
            objectName: "keeperNote"
            visible: root.showsNote
            x: card.width - width + 26
            y: -26
            text: "sharpest of the bunch"
            tone: "yellow"
            tilt: 7
            hasPaperclip: true
            noteWidth: 104
        }

        Component {
            id: keeperMenuComponent

            Menu {
                objectName: "keeperMenu"

                MenuItem {
                    objectName: "keeperQuickLook"
                    text: "Quick Look"
                    onTriggered: LumenfoldQuickLookController.preview(card.photo.url)
                }
                MenuItem {
                    objectName: "keeperShowInFinder"
                    text: "Show in Finder"
                    onTriggered: SimilarPhotoViews.reveal(card.photo)
                }
            }
        }
    }

    // One photo of the grid: its picture, the tick box and the comparison badge.
    component PhotoTile: Item {
        id: tile

        property similarPhoto photo
        readonly property bool ticked: root.isSelected(photo.id)
        readonly property bool isFile: !photo.isLibraryPhoto
        // The tile's menu, built on first use: the grid makes a tile for every photo in view.
        property Menu menu: null

        function openMenu() {
            if (!menu)
                menu = tileMenuComponent.createObject(tile)
            menu.popup()
        }

        objectName: "photoTile"

        SimilarPhotoRoundedThumbnail {
            objectName: "tileThumbnail"
            anchors.fill: parent
            radius: 12
            url: tile.photo.url || ""
            opacity: tile.ticked ? 1 : 0.92
        }
        Item {
            x: 8
            y: 8
            width: 20
            height: 20

            LFCheckbox {
                objectName: "tileCheckbox"
                size: 20
                checkState: tile.ticked ? LFCheckbox.On : LFCheckbox.Off
            }
            Rectangle {
                anchors.fill: parent
                radius: 7
                color: "transparent"
                border.width: 1.5
                border.color: Qt.rgba(1, 1, 1, 0.9)
            }
        }
        Rectangle {
            objectName: "tileBadge"
            x: 8
            y: tile.height - 8 - height
            width: badgeText.implicitWidth + 14
            height: badgeText.implicitHeight + 6
            radius: 6
            color: Qt.rgba(0, 0, 0, 0.55)

            LFText {
                id: badgeText
                objectName: "tileBadgeText"
                anchors.centerIn: parent
                text: SimilarPhotoViews.comparisonBadge(tile.photo, root.keeper)
                textFormat: Text.PlainText
                size: 10.5
                weight: Font.DemiBold
                color: "white"
            }
        }
        LFClickArea {
            id: tilePointer
            objectName: "tilePointer"
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            focusRingRadius: 8
            Accessible.name: tile.photo.displayName || ""
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton)
                    tile.openMenu()
            }
            onActivated: root.handleTileClick(tile.photo)
            ToolTip.visible: containsMouse && (tile.photo.displayName || "").length > 0
            ToolTip.delay: 600
            ToolTip.text: tile.photo.displayName || ""
        }

        Component {
            id: tileMenuComponent

            Menu {
                id: tileMenu
                objectName: "tileMenu"

                // A library photo is no file: nothing to preview or show.
                Component.onCompleted: {
                    if (!tile.isFile) {
                        tileMenu.removeItem(quickLookEntry)
                        tileMenu.removeItem(showInFinderEntry)
                        tileMenu.removeItem(fileSeparator)
                    }
                }

                MenuItem {
                    objectName: "tileToggle"
                    text: tile.ticked ? "Keep this photo" : "Select to remove"
                    onTriggered: root.toggle(tile.photo)
                }
                MenuItem {
                    objectName: "tileKeepInstead"
                    text: "Keep this one instead"
                    onTriggered: root.keepInstead(tile.photo, root.keeper)
                }
                MenuSeparator {}
                MenuItem {
                    id: quickLookEntry
                    objectName: "tileQuickLook"
                    text: "Quick Look"
                    onTriggered: LumenfoldQuickLookController.preview(tile.photo.url)
                }
                MenuItem {
                    id: showInFinderEntry
                    objectName: "tileShowInFinder"
                    text: "Show in Finder"
                    onTriggered: SimilarPhotoViews.reveal(tile.photo)
                }
                MenuSeparator {
                    id: fileSeparator
                }
                MenuItem {
                    objectName: "tileIgnore"
                    text: "Ignore This Photo"
                    onTriggered: root.ignore(tile.photo)
                }
            }
        }
    }
}
