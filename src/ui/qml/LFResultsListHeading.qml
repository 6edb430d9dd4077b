import QtQuick
import Corvane.UI

// The heading over a results list: its title in the caption style, 12 points in from both
// sides, 12 points below the top and 5 above the bottom.
Item {
    id: root

    property string title

    implicitWidth: caption.implicitWidth + 24
    implicitHeight: caption.implicitHeight + 12 + 5

    LFCaption {
        id: caption
        objectName: "headingCaption"
        x: 12
        y: 12
        width: Math.max(0, root.width - 24)
        text: root.title
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
    }
}
