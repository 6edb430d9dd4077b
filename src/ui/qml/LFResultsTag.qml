import QtQuick
import Corvane.UI

// A small label on a results row: the title in 10.5-point semibold ink on a rounded fill,
// 8 points in at the sides and 3 above and below, always at its own size.
Rectangle {
    id: root

    property string title
    property color ink: LFTheme.lfPrimaryText
    property color fill: "transparent"

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: 6
    color: fill
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    LFText {
        id: label
        objectName: "tagTitle"
        x: 8
        y: 3
        width: implicitWidth
        height: implicitHeight
        size: 10.5
        weight: Font.DemiBold
        text: root.title
        textFormat: Text.PlainText
        color: root.ink
    }
}
