import QtQuick
import Corvane.UI

// A trick's speech bubble over the figure's frame: its top corner on the figure's top-right
// corner (top-left when `bubblesOnRight` is false), moved `reach` points further out and 18 up.
// It grows from 0.6 to full size about its bottom corner nearest the figure and fades in with
// `extra`.
Item {
    id: root

    property string text
    property bool bubblesOnRight: false
    property real reach: 30
    property real extra: 0
    readonly property alias shape: bubble

    Item {
        id: bubble
        // Its own size, however small the figure's frame.
        width: label.implicitWidth + 12
        height: label.implicitHeight + 6
        x: root.bubblesOnRight ? root.width - width + root.reach : -root.reach
        y: -18
        transformOrigin: root.bubblesOnRight ? Item.BottomLeft : Item.BottomRight
        scale: 0.6 + 0.4 * root.extra
        opacity: root.extra

        ContinuousRoundedRectItem {
            anchors.fill: parent
            radius: 6
            color: "#FFFFFF"
        }
        Text {
            id: label
            anchors.centerIn: parent
            text: root.text
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
        }
        ContinuousRoundedRectItem {
            anchors.fill: parent
            radius: 6
            color: "transparent"
            strokeColor: Qt.rgba(0, 0, 0, 0.08)
            strokeWidth: 1
        }
    }
}
