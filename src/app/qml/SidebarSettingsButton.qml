import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI

// The small square Settings button at the foot of the sidebar: the route's symbol, white on the
// selection fill while Settings is the page shown.
T.AbstractButton {
    id: control

    required property string route
    required property string title
    required property string systemImage
    required property bool isSelected

    implicitWidth: 24
    implicitHeight: 24
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.selected: isSelected
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: title

    LFColor {
        id: idleSymbol
        light: "#4A4A50"
        dark: "#C4C4C8"
    }
    LFColor {
        id: idleFill
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }

    background: Rectangle {
        objectName: "settingsButtonFill"
        radius: 8
        color: control.isSelected ? LFTheme.lfInk : idleFill.value
    }
    contentItem: Item {
        LFSymbol {
            objectName: "settingsButtonSymbol"
            anchors.centerIn: parent
            width: 12
            height: 12
            name: control.systemImage
            weight: Font.Medium
            color: control.isSelected ? "white" : idleSymbol.value
        }
    }
}
