import QtQuick
import Corvane.UI

// A coloured dot and a sentence under a hairline: what cleaning does with the folder or the
// opened finding.
Item {
    id: root

    property string text: ""
    property color dotColor: "transparent"

    implicitHeight: 12 + label.implicitHeight

    LFColor {
        id: rule
        builder: LFColor.Twin
        light: "#F0F0EC"
        dark: "#26262A"
    }

    Rectangle {
        width: parent.width
        height: 1
        color: rule.value
    }
    Rectangle {
        objectName: "footnoteDot"
        x: 0
        y: 12 + (label.implicitHeight - height) / 2
        width: 7
        height: 7
        radius: 3.5
        color: root.dotColor
    }
    LFText {
        id: label
        objectName: "footnoteText"
        x: 17
        y: 12
        width: Math.max(0, root.width - x)
        text: root.text
        size: 12
        color: LFTheme.lfSecondaryText
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
