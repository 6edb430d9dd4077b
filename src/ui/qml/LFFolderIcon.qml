import QtQuick
import Corvane.UI

// A small static folder icon whose colours and engraved glyph tell the kind of folder.
// kind: a name from LFIcons.folderKind ("documents", "unix", "plain", ...).
Item {
    id: root

    property string kind: "plain"

    readonly property real iconWidth: Math.min(width, height * 1.25)
    readonly property real iconHeight: iconWidth / 1.25
    readonly property var layout: LFIcons.folderIconLayout(iconWidth, iconHeight)
    readonly property var palette: LFIcons.folderPalette(kind)
    readonly property string glyph: LFIcons.folderGlyph(kind)

    implicitWidth: 40
    implicitHeight: 32
    Accessible.ignored: true

    // The software scene graph would paint its tab and glyph past a clip that hides them whole.
    LFClipVisibility {
        id: clipped
        item: root
    }

    Item {
        id: icon
        visible: root.layout.drawable && clipped.shown
        width: root.iconWidth
        height: root.iconHeight
        anchors.centerIn: parent

        readonly property real w: width
        readonly property real h: height

        // The tab: rounded at the top only.
        Item {
            width: 0.42 * icon.w
            height: 0.26 * icon.h
            clip: true

            Rectangle {
                width: parent.width
                height: parent.height + radius
                radius: 0.1 * icon.w
                color: root.palette[0]
            }
        }
        Rectangle {
            y: 0.1 * icon.h
            width: icon.w
            height: 0.9 * icon.h
            radius: 0.14 * icon.w
            color: root.palette[0]
        }
        Rectangle {
            id: front
            y: 0.28 * icon.h
            width: icon.w
            height: 0.72 * icon.h
            radius: 0.12 * icon.w
            gradient: Gradient {
                GradientStop { position: 0; color: root.palette[1] }
                GradientStop { position: 1; color: root.palette[2] }
            }

            Rectangle {
                x: 0.12 * icon.w
                width: icon.w - 0.24 * icon.w
                height: Math.max(0.012 * icon.h, 0.5)
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.45)
            }

            // The glyph looks pressed in: a hard white copy one point below the ink.
            LFGlyphShape {
                visible: root.glyph.length > 0
                width: 0.34 * icon.w
                height: width
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 1
                strokePath: root.glyph
                strokeColor: Qt.rgba(1, 1, 1, root.layout.glyphHighlightOpacity)
                lineWidth: root.layout.glyphLineWidth
            }
            LFGlyphShape {
                objectName: "folderGlyph"
                visible: root.glyph.length > 0
                width: 0.34 * icon.w
                height: width
                anchors.centerIn: parent
                strokePath: root.glyph
                strokeColor: root.palette[3]
                lineWidth: root.layout.glyphLineWidth
            }
        }
    }
}
