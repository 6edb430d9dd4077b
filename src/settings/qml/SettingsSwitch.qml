import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// The on/off switch of a settings row: a 36 × 22 capsule with a white knob that slides to the
// trailing end when on. Bind `checked` and write back in onToggled.
T.Switch {
    id: control

    implicitWidth: 36
    implicitHeight: 22
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.description: checked ? "On" : "Off"

    LFColor {
        id: offFill
        light: "#D8D8D2"
        dark: "#36363B"
    }

    indicator: Rectangle {
        implicitWidth: 36
        implicitHeight: 22
        radius: height / 2
        color: control.checked ? LFTheme.lfAccent : offFill.value

        Behavior on color { ColorAnimation { duration: LFTheme.easeOutDuration } }

        Rectangle {
            width: 18
            height: 18
            radius: 9
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "white"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.08)

            Behavior on x { NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }
        }
    }
    contentItem: Item {}
}
