import QtQuick
import Corvane.Tools.AIClutter

// The drawn icon of one kind of AI clutter, size × size, with its fixed colours and a soft
// shadow.
Item {
    id: root

    property int kind: AIClutterViewModel.Caches
    property real size: 34

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    AIClutterKindPainter {
        objectName: "kindGlyph"
        anchors.fill: parent
        kind: root.kind
    }
}
