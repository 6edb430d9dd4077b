import QtQuick
import Corvane.UI

// The front panel of a living folder, frontWidth by frontHeight base units: a soft shadow
// below, the palette's top-to-bottom gradient, a rim light on the upper half and the
// content clipped to the panel. palette: [back, top, bottom].
Item {
    id: root

    property var palette: ["#A9480B", "#DA6516", "#C2530B"]
    property real k: 1
    property real frontWidth: 248
    property real frontHeight: 118
    default property alias content: contentArea.data

    readonly property real cornerRadius: 22 * k

    width: frontWidth * k
    height: frontHeight * k

    LFShadow {
        x: 10 * root.k
        y: 12 * root.k
        width: Math.max(0, root.width - 20 * root.k)
        height: root.height
        cornerRadius: root.cornerRadius
        radius: 14 * root.k
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        gradient: Gradient {
            GradientStop { position: 0; color: root.palette[1] }
            GradientStop { position: 1; color: root.palette[2] }
        }
    }
    FolderRimLight {
        anchors.fill: parent
        cornerRadius: root.cornerRadius
        lineWidth: Math.max(root.k, 1)
    }
    Item {
        id: contentArea
        anchors.fill: parent
        clip: true
    }
}
