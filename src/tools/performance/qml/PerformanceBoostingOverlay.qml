import QtQuick
import QtQuick.Controls
import Corvane.UI

// Laid over the whole Performance page while a boost runs: the page dimmed and, centred, what is
// happening. It has no stages and takes no input; the page under it is held still.
Item {
    id: root

    objectName: "boostingOverlay"

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.28)
    }
    // Nothing under the overlay can be clicked or scrolled while the boost runs.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }

    // The keys reach nothing under the overlay either.
    LFTabFence {
        active: root.visible
        backdrop: root
        outsideColor: Qt.rgba(0, 0, 0, 0.28)
    }

    LFCard {
        objectName: "boostingCard"
        anchors.centerIn: parent
        width: 390 + 2 * padding

        Column {
            width: 390
            spacing: 17

            BoltBadge {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 78
                height: 78
                size: 34
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Optimizing your Mac"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: LFTheme.fontTitle2
                font.weight: Font.Bold
                color: LFTheme.lfPrimaryText
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Quitting approved apps, allowing macOS to settle, then measuring again\u2026"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: LFTheme.fontBody
                color: LFTheme.lfSecondaryText
            }
            BusyIndicator {
                objectName: "boostingSpinner"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 32
                running: root.visible
            }
        }
    }
}
