import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// The page's dark capsule button ("Turn on", "Update", "Review", "Open Tune-up"): white
// 12.5-point semibold title, 15 points either side, 32 high.
T.AbstractButton {
    id: control

    implicitWidth: title.implicitWidth + 30
    implicitHeight: 32
    width: implicitWidth
    height: implicitHeight
    Accessible.name: text

    contentItem: Item {
        LFText {
            id: title
            anchors.centerIn: parent
            text: control.text
            textFormat: Text.PlainText
            size: 12.5
            weight: Font.DemiBold
            color: "white"
        }
    }
    background: Rectangle {
        radius: height / 2
        color: LFTheme.lfInk
        opacity: control.down ? 0.85 : 1
    }
}
