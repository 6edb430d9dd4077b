import QtQuick
import Corvane.UI

// The small pill at the right of a tile's header: its text on one line in the ink colour,
// on the tint.
Rectangle {
    id: root

    property string text: ""
    property color tint: "transparent"
    property color ink: LFTheme.lfPrimaryText

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 6
    color: root.tint

    LFText {
        id: label
        objectName: "tagText"
        x: 6
        y: 2
        size: 10.5
        weight: Font.DemiBold
        color: root.ink
        text: root.text
        maximumLineCount: 1
    }
}
