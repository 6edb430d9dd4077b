import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// The popover's dark capsule button: a white semibold title padded 14 points on each side,
// 32 points high; the whole capsule takes the click.
T.AbstractButton {
    id: control

    implicitWidth: label.implicitWidth + 28
    implicitHeight: 32
    Accessible.name: text

    background: Rectangle {
        radius: height / 2
        color: LFTheme.lfInk
    }
    contentItem: Item {
        LFText {
            id: label
            anchors.centerIn: parent
            size: 12.5
            weight: Font.DemiBold
            color: "white"
            text: control.text
        }
    }
}
