import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A plain button: its title alone, dimmed while pressed or off.
T.AbstractButton {
    id: control

    hoverEnabled: true
    padding: 0
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    font.pixelSize: LFTheme.fontCallout
    Accessible.name: text

    contentItem: Text {
        id: label
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: LFTheme.lfLink
        opacity: !control.enabled ? 0.4 : control.pressed ? 0.6 : control.hovered ? 0.8 : 1
    }
}
