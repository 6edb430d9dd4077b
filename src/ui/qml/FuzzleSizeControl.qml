import QtQuick
import Corvane.UI

// Four segments that choose the mascot's size. It keeps no size of its own: it shows `size`
// and asks for another through `picked`, which the owner writes to its setting.
Item {
    id: root

    property int size: FuzzleLook.Small
    signal picked(int size)

    implicitWidth: segments.implicitWidth + 6
    implicitHeight: segments.implicitHeight + 6

    LFColor { id: track; light: "#F0F0EC"; dark: "#26262A" }

    ContinuousRoundedRectItem {
        anchors.fill: parent
        radius: 10
        color: track.value
    }

    Row {
        id: segments
        x: 3
        y: 3
        spacing: 2

        Repeater {
            model: FuzzleLookNames.sizeCount
            delegate: Item {
                id: segment
                required property int index
                readonly property int segmentSize: index
                readonly property bool current: segmentSize === root.size

                objectName: "sizeSegment" + index
                width: label.implicitWidth + 22
                height: label.implicitHeight + 10

                Accessible.role: Accessible.Button
                Accessible.name: label.text
                Accessible.selected: current
                Accessible.onPressAction: segment.choose()

                function choose() {
                    if (!current)
                        root.picked(segmentSize)
                }

                // The card under the current size fades in and out over 0.2 s.
                Item {
                    objectName: "sizeHighlight"
                    anchors.fill: parent
                    opacity: segment.current ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

                    LFShadow {
                        anchors.fill: parent
                        cornerRadius: 8
                        radius: 1.5
                        offsetY: 1
                        color: Qt.rgba(0, 0, 0, 0.12)
                    }
                    ContinuousRoundedRectItem {
                        anchors.fill: parent
                        radius: 8
                        color: LFTheme.lfCard
                    }
                }

                Text {
                    id: label
                    anchors.centerIn: parent
                    text: FuzzleLookNames.sizeTitle(segment.segmentSize)
                    font.pixelSize: 12
                    font.weight: segment.current ? Font.DemiBold : Font.Medium
                    color: segment.current ? LFTheme.lfPrimaryText : LFTheme.lfSecondaryText
                    Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutQuad } }
                }

                LFClickArea {
                    objectName: "sizeSegmentArea"
                    anchors.fill: parent
                    Accessible.ignored: true
                    onActivated: segment.choose()
                }
            }
        }
    }
}
