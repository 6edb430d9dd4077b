import QtQuick
import Corvane.UI

// The head of "Open now" or "Chat apps" in a folder's list: the title, a line, the section's
// total (ticked or not).
Item {
    id: root

    property string title: ""
    property string totalText: ""

    implicitHeight: 14 + Math.max(caption.implicitHeight, total.implicitHeight) + 4

    LFColor {
        id: line
        builder: LFColor.Twin
        light: "#EFEFEA"
        dark: "#26262A"
    }

    LFCaption {
        id: caption
        y: 14
        text: root.title
    }
    Rectangle {
        x: caption.implicitWidth + 8
        anchors.verticalCenter: caption.verticalCenter
        width: Math.max(0, total.x - 8 - x)
        height: 1
        color: line.value
    }
    LFText {
        id: total
        x: root.width - implicitWidth
        anchors.verticalCenter: caption.verticalCenter
        text: root.totalText
        size: 11
        family: LFTheme.monoFamily
        color: LFTheme.lfTertiaryText
    }
}
