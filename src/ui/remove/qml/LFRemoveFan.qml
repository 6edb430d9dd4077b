pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.UI.Remove

// The picture above the remove dialog's card: an application's icon, or up to three file
// cards that spread into a fan when first shown. Decoration only: never announced, never clicked.
Item {
    id: root

    // An LFRemoveDialogModel.Illustration; none still takes its frame.
    property int kind: LFRemoveDialogModel.Illustration.None
    property url applicationUrl
    // {fileExtension, rotation, offsetX, offsetY} per card, as the dialog lays them out.
    property var cards: []
    property bool isFanned: false
    // The cards open into the fan on this spring, 0.1 s after the picture first shows.
    readonly property var fanSpring: LFMotion.spring(0.55, 0.62)

    width: 220
    height: 96
    implicitWidth: 220
    implicitHeight: 96
    Accessible.ignored: true

    Item {
        objectName: "fanAppIcon"
        visible: root.kind === LFRemoveDialogModel.Illustration.App
        width: 84
        height: 84
        anchors.centerIn: parent

        LFShadow {
            anchors.fill: parent
            cornerRadius: 0.22 * width
            radius: 12
            offsetY: 10
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        // An app with no icon this host can draw shows the drawn app tile, never an empty frame.
        LFAppIcon {
            anchors.fill: parent
            applicationURL: root.kind === LFRemoveDialogModel.Illustration.App ? root.applicationUrl : ""
            size: 84
        }
    }

    Repeater {
        objectName: "fanCards"
        model: root.kind === LFRemoveDialogModel.Illustration.Files ? root.cards : []

        delegate: Item {
            id: card
            required property string fileExtension
            required property real cardRotation
            required property real offsetX
            required property real offsetY
            required property int index

            objectName: "fanCard" + index

            width: 56
            height: 70
            x: (root.width - width) / 2 + (root.isFanned ? offsetX : 0)
            y: (root.height - height) / 2 + (root.isFanned ? offsetY : 8)
            rotation: root.isFanned ? cardRotation : 0

            Behavior on x {
                SpringAnimation { spring: root.fanSpring.spring; damping: root.fanSpring.damping; epsilon: 0.05 }
            }
            Behavior on y {
                SpringAnimation { spring: root.fanSpring.spring; damping: root.fanSpring.damping; epsilon: 0.05 }
            }
            Behavior on rotation {
                SpringAnimation { spring: root.fanSpring.spring; damping: root.fanSpring.damping; epsilon: 0.01 }
            }

            LFShadow {
                anchors.centerIn: parent
                width: parent.width
                height: parent.width / 0.81
                cornerRadius: 0.14 * width
                radius: 8
                offsetY: 6
                color: Qt.rgba(0, 0, 0, 0.18)
            }
            LFFileIcon {
                anchors.fill: parent
                fileExtension: card.fileExtension
            }
        }
    }

    Timer {
        objectName: "fanDelay"
        interval: 100
        running: root.kind === LFRemoveDialogModel.Illustration.Files && !root.isFanned
        onTriggered: root.isFanned = true
    }
}
