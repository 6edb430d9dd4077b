import QtQuick
import Corvane.UI

// The scanning progress block: a label, a status text and a bar. progress is a fraction
// from 0 to 1, or null for an indeterminate bar with the count of items inspected.
Item {
    id: root

    property var progress: null
    property string label: ""
    property int scannedItemCount: 0

    readonly property bool determinate: progress !== null && progress !== undefined
    readonly property string percentText: determinate
        ? Math.round(Math.max(0, Math.min(1, progress)) * 100) + Qt.locale().percent : ""
    readonly property string statusText: determinate ? percentText
        : scannedItemCount.toLocaleString(Qt.locale(), "f", 0) + (scannedItemCount === 1 ? " item" : " items")

    // The ink fill nearly vanishes on the dark track; there the secondary text colour, the
    // nearest token that still stands out 3:1 from the track and the card, draws the bar.
    readonly property color fill: LFTheme.dark ? LFTheme.lfSecondaryText : LFTheme.lfAccent

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 8

        Item {
            width: column.width
            height: Math.max(labelText.implicitHeight, status.implicitHeight)

            Text {
                id: labelText
                anchors.left: parent.left
                anchors.right: status.left
                anchors.rightMargin: 8
                text: root.label
                font.pixelSize: LFTheme.fontCallout
                font.weight: Font.Medium
                color: LFTheme.lfPrimaryText
                elide: Text.ElideRight
            }
            Text {
                id: status
                objectName: "progressStatus"
                anchors.right: parent.right
                text: root.statusText
                font.pixelSize: LFTheme.fontCallout
                font.family: LFTheme.monoFamily
                color: LFTheme.lfSecondaryText
            }
        }

        Rectangle {
            id: track
            width: column.width
            height: 6
            radius: 3
            color: LFTheme.lfLineStrong
            clip: true
            Accessible.role: Accessible.ProgressBar
            Accessible.name: root.label
            Accessible.description: root.determinate ? root.percentText
                : root.statusText + " inspected"

            Rectangle {
                objectName: "progressFill"
                visible: root.determinate
                width: root.determinate ? track.width * Math.max(0, Math.min(1, root.progress)) : 0
                height: track.height
                radius: track.radius
                color: root.fill
            }
            Rectangle {
                id: sweep
                visible: !root.determinate
                width: track.width * 0.3
                height: track.height
                radius: track.radius
                color: root.fill

                NumberAnimation on x {
                    running: !root.determinate && root.visible
                    from: -sweep.width
                    to: track.width
                    duration: 1200
                    loops: Animation.Infinite
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
}
