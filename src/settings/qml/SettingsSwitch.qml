import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// The on/off switch of a settings row: a 36 × 22 capsule, the accent fill when on, with a white
// knob that springs to the trailing end when on. Bind `checked` and write back in onToggled.
T.Switch {
    id: control

    implicitWidth: 36
    implicitHeight: 22
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked
    // What is spoken for the switch's value.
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
        color: control.checked ? LFTheme.lfSelected : offFill.value

        Behavior on color { ColorAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }

        Item {
            id: knob
            objectName: "settingsSwitchKnob"
            width: 18
            height: 18
            y: 2
            x: control.checked ? parent.width - width - 2 : 2

            Behavior on x {
                SpringAnimation { spring: LFMotion.lfSpring.spring; damping: LFMotion.lfSpring.damping; epsilon: 0.01 }
            }

            LFShadow {
                anchors.fill: parent
                cornerRadius: 9
                radius: 1
                offsetY: 1
                color: Qt.rgba(0, 0, 0, 0.25)
            }
            Rectangle {
                anchors.fill: parent
                radius: 9
                color: "white"
            }
        }
    }
    contentItem: Item {}
}
