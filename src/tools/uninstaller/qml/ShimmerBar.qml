import QtQuick
import Corvane.UI

// The placeholder bar of the uninstaller screens: a capsule with a highlight sweeping across it
// from left to right every 1.3 s, standing still with Reduce Motion. The caller sizes it.
Item {
    id: root

    property bool reduceMotion: LFMotion.reduceMotion
    // -1: the highlight lies wholly left of the bar; 1.2: wholly right of it.
    property real phase: -1

    implicitWidth: 54
    implicitHeight: 10
    Accessible.role: Accessible.StaticText
    Accessible.name: "Measuring"

    LFColor {
        id: track
        light: "#E9E9E5"
        dark: "#2C2C31"
    }

    Rectangle {
        id: capsule
        anchors.fill: parent
        radius: height / 2
        color: track.value
        clip: true

        Rectangle {
            objectName: "shimmerHighlight"
            visible: !root.reduceMotion
            width: root.width * 0.6
            height: parent.height
            x: (root.width - width) / 2 + root.phase * root.width
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0) }
                GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.7) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }
    }

    NumberAnimation on phase {
        objectName: "shimmerSweep"
        running: !root.reduceMotion && root.visible
        from: -1
        to: 1.2
        duration: 1300
        loops: Animation.Infinite
    }
}
