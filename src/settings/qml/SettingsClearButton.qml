import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// The capsule text button used for every action in Settings; drawn faint and deaf when disabled.
T.AbstractButton {
    id: control

    implicitWidth: label.implicitWidth + 24
    implicitHeight: 28
    opacity: enabled ? 1 : 0.45
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.10)
        dark: Qt.rgba(1, 1, 1, 0.14)
    }

    background: Rectangle {
        radius: height / 2
        color: LFTheme.lfCard
        border.width: 1
        border.color: edge.value
    }
    contentItem: Text {
        id: label
        text: control.text
        color: LFTheme.lfPrimaryText
        font.pixelSize: 12
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
