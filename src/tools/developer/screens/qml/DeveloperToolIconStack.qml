pragma ComponentBehavior: Bound
import QtQuick
import Corvane.Tools.Developer

// Up to three tool icons overlapping in a row, the first on top: one stands upright at full
// size, several at 0.86 of it, tilted 6 degrees apart.
Row {
    id: root

    // DeveloperToolArt.Tool values.
    property var tools: []
    property real size: 28

    readonly property var shown: tools.slice(0, 3)

    spacing: -0.34 * size
    Accessible.ignored: true

    Repeater {
        model: root.shown
        delegate: DeveloperToolIcon {
            required property int index
            required property int modelData

            objectName: "stackedTool" + index
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            tool: modelData
            size: root.shown.length > 1 ? root.size * 0.86 : root.size
            rotation: root.shown.length > 1 ? (index - 1) * 6 : 0
            z: root.shown.length - index
        }
    }
}
