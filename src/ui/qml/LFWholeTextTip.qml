import QtQuick
import QtQuick.Controls

// The whole of a text cut short, shown in a tooltip while the pointer rests on it.
Item {
    id: root

    // The LFText it lies over.
    required property Item target

    objectName: "wholeTextTip"
    anchors.fill: parent
    enabled: target.truncated

    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && root.target.truncated
    ToolTip.delay: 600
    ToolTip.text: root.target.text
}
