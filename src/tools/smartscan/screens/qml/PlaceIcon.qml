import QtQuick
import Corvane.UI
import "PlaceShades.js" as PlaceShades

// The small drawn folder that marks a place: a back panel with its tab, a white sheet with a
// text line standing in it at a slight tilt, and a front panel shading down. Every measure is
// a share of size. Decoration only.
Item {
    id: root

    // A folder colour name: orange, blue, teal, purple, coral, green, graphite, amber, pink.
    property string color: "graphite"
    property real size: 32

    readonly property var shades: PlaceShades.of(color)
    // Only the light appearance casts the front's shadow.
    readonly property bool castsShadow: !LFTheme.dark
    readonly property real s: size

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    LFColor { id: backShade; builder: LFColor.DeskTinted; light: root.shades[0] }
    LFColor { id: frontTop; builder: LFColor.DeskTinted; light: root.shades[1] }
    LFColor { id: frontBottom; builder: LFColor.DeskTinted; light: root.shades[2] }
    LFColor { id: lineGrey; light: "#E2E2DC"; dark: "#2C2C31" }

    FolderBack {
        objectName: "placeIconBack"
        x: 0.08 * root.s
        y: 0.16 * root.s
        width: 0.84 * root.s
        height: 0.72 * root.s
        color: backShade.value
    }

    Rectangle {
        objectName: "placeIconPaper"
        x: 0.22 * root.s
        y: 0.28 * root.s
        width: 0.56 * root.s
        height: 0.36 * root.s
        radius: 0.06 * root.s
        color: "white"
        rotation: -4
        antialiasing: true

        Rectangle {
            objectName: "placeIconPaperLine"
            x: 0.08 * root.s
            y: 0.08 * root.s
            width: 0.22 * root.s
            height: Math.max(0.05 * root.s, 1)
            radius: height / 2
            color: lineGrey.value
        }
    }

    Item {
        id: front
        x: 0.05 * root.s
        y: 0.40 * root.s
        width: 0.9 * root.s
        height: 0.52 * root.s

        LFShadow {
            objectName: "placeIconShadow"
            anchors.fill: parent
            visible: root.castsShadow
            cornerRadius: 0.1 * root.s
            radius: 0.06 * root.s
            offsetY: 0.04 * root.s
            color: Qt.rgba(frontBottom.value.r, frontBottom.value.g, frontBottom.value.b, 0.35)
        }
        LFPaintedPath {
            anchors.fill: parent
            fillGradient: LFPathGradient {
                x1: 0; y1: 0
                x2: 0; y2: front.height
                LFPathGradientStop { position: 0; color: frontTop.value }
                LFPathGradientStop { position: 1; color: frontBottom.value }
            }
            path: {
                const w = front.width, h = front.height
                const t = Math.min(0.1 * root.s, w / 2, h / 2)
                const b = Math.min(0.13 * root.s, w / 2, h / 2)
                return "M " + t + " 0 H " + (w - t) + " A " + t + " " + t + " 0 0 1 " + w + " " + t
                    + " V " + (h - b) + " A " + b + " " + b + " 0 0 1 " + (w - b) + " " + h
                    + " H " + b + " A " + b + " " + b + " 0 0 1 0 " + (h - b)
                    + " V " + t + " A " + t + " " + t + " 0 0 1 " + t + " 0 Z"
            }
        }
    }
}
