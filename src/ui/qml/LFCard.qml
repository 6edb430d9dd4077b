import QtQuick
import Corvane.UI

// The generic card: its content inset 20 points on the standard card surface.
Item {
    id: root

    default property alias content: holder.data
    property real padding: 20

    // Content usually fills the card's width, so the card cannot take its width from the
    // content; callers size it, and the height follows the content.
    implicitWidth: 280
    implicitHeight: holder.childrenRect.height + 2 * padding

    LFCardSurface {
        anchors.fill: parent
        cornerRadius: 22

        Item {
            id: holder
            anchors.fill: parent
            anchors.margins: root.padding
        }
    }
}
