import QtQuick
import Corvane.UI
import Corvane.Tools.Photos

// One set in the list of look-alike photos: the first two photos fanned out, the set's title over
// how many photos it holds and how many are ticked, and the bytes all its photos take. The set in
// the detail sits on a card with a green edge; a row under the pointer on a fainter card.
Item {
    id: root

    property similarSet group
    property bool isActive: false
    property int selectedCount: 0
    // A function without arguments, called on a click.
    property var select: function() {}

    readonly property var photos: group.items
    readonly property bool isHovered: pointer.containsMouse

    property real hoverAmount: isHovered ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }

    implicitWidth: 320
    implicitHeight: Math.max(fan.height, texts.implicitHeight, size.implicitHeight) + 20
    Accessible.role: Accessible.Button
    Accessible.name: title.text + ", " + counts.text + ", " + size.text
    Accessible.onPressAction: root.select()

    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        radius: 14
        color: root.isActive ? LFTheme.lfCard
             : Qt.rgba(LFTheme.lfCard.r, LFTheme.lfCard.g, LFTheme.lfCard.b, 0.55 * root.hoverAmount)
        border.width: 1.5
        border.color: root.isActive ? green.value : "transparent"
    }

    LFClickArea {
        id: pointer
        objectName: "rowPointer"
        anchors.fill: parent
        hoverEnabled: true
        focusRingRadius: 14
        focusRingGap: 1
        Accessible.ignored: true
        onActivated: root.select()
    }

    // The second photo under the first, each turned a little the other way.
    Item {
        id: fan
        objectName: "rowFan"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 56
        height: 44

        FanThumbnail {
            objectName: "fanSecond"
            visible: root.photos.length >= 2
            x: 14
            y: 2
            rotation: 5
            photo: root.photos.length >= 2 ? root.photos[1] : null
        }
        FanThumbnail {
            objectName: "fanFirst"
            visible: root.photos.length >= 1
            x: 0
            y: 6
            rotation: -6
            photo: root.photos.length >= 1 ? root.photos[0] : null
        }
    }

    Column {
        id: texts
        x: fan.x + fan.width + 12
        width: Math.max(0, size.x - 6 - x)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        LFText {
            id: title
            objectName: "rowTitle"
            width: parent.width
            text: SimilarPhotoViews.title(root.group)
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            size: 13
            weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
        }
        LFText {
            id: counts
            objectName: "rowCounts"
            width: parent.width
            text: SimilarPhotoViews.rowCountText(root.photos.length, root.selectedCount)
            textFormat: Text.PlainText
            // A row as narrow as the list gets at the window's first size takes two lines.
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            size: 11.5
            color: LFTheme.lfSecondaryText
        }
    }

    LFText {
        id: size
        objectName: "rowSize"
        x: root.width - 12 - width
        anchors.verticalCenter: parent.verticalCenter
        text: LFToolPage.sizeText(SimilarPhotoViews.totalBytes(root.group))
        textFormat: Text.PlainText
        family: LFTheme.monoFamily
        size: 12.5
        color: LFTheme.lfPrimaryText
    }

    // A small print: the photo in a white 2-point frame over a soft shadow.
    component FanThumbnail: Item {
        id: fanPrint

        property var photo: null

        width: 40
        height: 32

        LFShadow {
            anchors.fill: parent
            cornerRadius: 7
            radius: 3
            offsetY: 2
            color: Qt.rgba(0, 0, 0, 0.18)
        }
        Rectangle {
            anchors.fill: parent
            radius: 7
            color: "white"
        }
        SimilarPhotoRoundedThumbnail {
            anchors.fill: parent
            radius: 7
            url: fanPrint.photo ? fanPrint.photo.url : ""
        }
        Rectangle {
            anchors.fill: parent
            radius: 7
            color: "transparent"
            border.width: 2
            border.color: "white"
        }
    }
}
