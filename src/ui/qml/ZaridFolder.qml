import QtQuick
import Corvane.UI

// The charcoal folder of the splash and the menu-bar popover: its back, a paper with three
// text lines, three stars above, and the front carrying the star at its pose. Always drawn in
// the light scheme, so the charcoal pair shows its light side whatever the appearance.
Item {
    id: root

    property real k: 1
    property real starScale: 1
    property real starAngle: 0
    // [back, top, bottom]
    property var palette: ["#2A2A2E", "#5A5A62", "#3A3A40"]

    width: 250 * k
    height: 240 * k
    Accessible.ignored: true

    FolderBackShape {
        x: 5 * root.k
        y: root.height - height
        width: 240 * root.k
        height: 200 * root.k
        panelHeight: 160 * root.k
        k: root.k
        color: root.palette[0]
    }

    FolderPaper {
        x: 41 * root.k
        y: root.height - height - 70 * root.k
        k: root.k
        paperWidth: 170
        paperHeight: 120
        padding: 16
        rotation: -4

        Column {
            spacing: 8 * root.k
            Repeater {
                model: [70, 110, 92]
                delegate: Rectangle {
                    required property real modelData
                    width: modelData * root.k
                    height: 6 * root.k
                    radius: height / 2
                    color: "#E6E6E1"
                }
            }
        }
    }

    Repeater {
        model: [
            { x: 48, y: 40, size: 22, color: "#C4A8F5", opacity: 0.85 },
            { x: 172, y: 52, size: 28, color: "#9160E6", opacity: 1 },
            { x: 118, y: 98, size: 14, color: "#4A82EA", opacity: 1 },
        ]
        delegate: LFSymbol {
            required property var modelData
            x: modelData.x * root.k - width / 2
            y: modelData.y * root.k - height / 2
            name: "vivuvar"
            pointSize: modelData.size * root.k
            weight: Font.Bold
            color: modelData.color
            opacity: modelData.opacity
        }
    }

    FolderFront {
        x: root.k
        y: root.height - height
        k: root.k
        frontWidth: 248
        frontHeight: 118
        palette: root.palette

        LFSymbol {
            objectName: "zaridFolderStar"
            anchors.centerIn: parent
            name: "vivuvar"
            pointSize: 34 * root.k
            weight: Font.Bold
            color: "#F3E8D3"
            opacity: 0.95
            scale: root.starScale
            rotation: root.starAngle
        }
    }
}
