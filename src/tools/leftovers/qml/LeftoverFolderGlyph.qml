import QtQuick
import Corvane.UI
import Corvane.Tools.Leftovers

// The small drawn folder of one colour: a tab, the back and a shaded front, each scaled with
// the frame's width and height apart, so a wide frame gives a wide folder. Only a picture.
Item {
    id: root

    // A folder colour name.
    property string color: "orange"

    readonly property real w: width
    readonly property real h: height

    implicitWidth: 26
    implicitHeight: 21
    Accessible.ignored: true

    LeftoverFolderGlyphShades {
        id: shades
        color: root.color
    }
    LFColor { id: deep; builder: LFColor.DeskTinted; light: shades.deep }
    LFColor { id: frontTop; builder: LFColor.DeskTinted; light: shades.frontTop }
    LFColor { id: frontBottom; builder: LFColor.DeskTinted; light: shades.frontBottom }

    // The software scene graph would paint its tab past a clip that hides it whole.
    LFClipVisibility {
        id: clipped
        item: root
    }

    // Only its top corners are rounded; the back hides its foot.
    LFPaintedPath {
        id: tab
        objectName: "glyphTab"
        visible: clipped.shown

        readonly property real r: Math.min(0.12 * root.w, width / 2, height)

        width: 0.42 * root.w
        height: 0.3 * root.h
        fillColor: deep.value
        path: "M 0 " + tab.height + " L 0 " + tab.r + " A " + tab.r + " " + tab.r + " 0 0 1 " + tab.r + " 0"
            + " L " + (tab.width - tab.r) + " 0 A " + tab.r + " " + tab.r + " 0 0 1 " + tab.width + " " + tab.r
            + " L " + tab.width + " " + tab.height + " L 0 " + tab.height
    }
    Rectangle {
        objectName: "glyphBack"
        y: 0.1 * root.h
        width: root.w
        height: 0.9 * root.h
        radius: 0.14 * root.w
        color: deep.value
        antialiasing: true
    }
    Rectangle {
        objectName: "glyphFront"
        y: 0.28 * root.h
        width: root.w
        height: 0.72 * root.h
        radius: 0.12 * root.w
        antialiasing: true
        gradient: Gradient {
            GradientStop { position: 0; color: frontTop.value }
            GradientStop { position: 1; color: frontBottom.value }
        }
    }
}
