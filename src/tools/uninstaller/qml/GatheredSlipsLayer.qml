pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Uninstaller

// The four labelled slips that glide in one after another and drop into the folder below;
// each chip is flattened before its shadow and its pose are applied.
Item {
    id: root

    property real value: 0

    Accessible.ignored: true

    NumberAnimation on value {
        from: 0
        to: GatheredSlips.cycle
        duration: GatheredSlips.cycle * 1000
        loops: Animation.Infinite
    }

    LFColor {
        id: quietGrey
        light: "#55555A"
        dark: "#B4B4BA"
    }

    Repeater {
        model: GatheredSlips.count

        Item {
            id: slip

            required property int index
            readonly property slipPose pose: GatheredSlips.poseAt(index, root.value)

            objectName: "slip" + index
            width: chip.width
            height: chip.height
            x: (root.width - width) / 2 + pose.x
            y: pose.y
            rotation: pose.rotation
            scale: pose.scale
            opacity: pose.opacity

            LFShadow {
                anchors.fill: chip
                cornerRadius: 8
                radius: 4
                offsetY: 3
                color: Qt.rgba(0, 0, 0, 0.14)
            }
            Rectangle {
                id: chip

                width: chipRow.implicitWidth + 20
                height: 30
                radius: 8
                color: LFTheme.lfCard
                layer.enabled: true

                LFColor {
                    id: dotColor
                    builder: LFColor.DeskTinted
                    light: GatheredSlips.dotColor(slip.index)
                }
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 6

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7
                        height: 7
                        radius: 3.5
                        color: dotColor.value
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: GatheredSlips.name(slip.index)
                        textFormat: Text.PlainText
                        font.family: LFTheme.monoFamily
                        font.pixelSize: 11
                        color: quietGrey.value
                    }
                }
            }
        }
    }
}
