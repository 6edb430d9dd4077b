import QtQuick
import Corvane.UI

// The rounded-square symbol of a permission kind: white on a faint white square when chosen
// (it stands on the ink of a chosen tile), else tinted warm for a sensitive kind and grey for
// an ordinary one. A picture only; accessibility reads the tile or the title beside it.
Item {
    id: root

    property string symbolName
    property bool isSensitive: false
    property bool isSelected: false
    property real size: 34

    readonly property color symbolColor: isSelected ? "white"
                                         : isSensitive ? sensitiveSymbol.value : ordinarySymbol.value
    readonly property color fillColor: isSelected ? Qt.rgba(1, 1, 1, 0.14)
                                       : isSensitive ? sensitiveFill.value : ordinaryFill.value

    width: size
    height: size
    Accessible.ignored: true

    LFColor { id: sensitiveSymbol; light: "#B4480A"; dark: "#DDAD91" }
    LFColor { id: sensitiveFill; light: "#FCE3D3"; dark: "#442E23" }
    LFColor { id: ordinarySymbol; light: "#2B2B2E"; dark: "#D6D6D8" }
    LFColor { id: ordinaryFill; light: "#F2F2EE"; dark: "#1F1F23" }

    Rectangle {
        objectName: "glyphSquare"
        anchors.fill: parent
        radius: root.size * 0.3
        color: root.fillColor
    }
    LFSymbol {
        objectName: "glyphSymbol"
        anchors.centerIn: parent
        name: root.symbolName
        pointSize: root.size * 0.44
        weight: Font.Medium
        color: root.symbolColor
    }
}
