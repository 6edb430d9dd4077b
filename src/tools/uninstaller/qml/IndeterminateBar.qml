import QtQuick
import Corvane.UI

// A segment a third of the track wide that sweeps across it from the left, again and again;
// with reduced motion it stands still in the middle. Motion allowed only after the bar came
// on screen does not start the sweep: the segment waits outside the track.
Item {
    id: root

    property bool reduceMotion: LFMotion.reduceMotion
    property bool slides: false
    property real sweep: 0

    LFColor {
        id: trackColor
        light: "#EFEFEB"
        dark: "#26262A"
    }
    LFColor {
        id: fillColor
        builder: LFColor.DeskTinted
        light: "#6F3BC8"
    }

    clip: true
    Component.onCompleted: slides = !reduceMotion

    NumberAnimation on sweep {
        from: 0
        to: 1
        duration: 1600
        easing.type: Easing.InOutQuad
        loops: Animation.Infinite
        running: root.slides && !root.reduceMotion
    }

    Rectangle {
        objectName: "indeterminateTrack"
        anchors.fill: parent
        radius: height / 2
        color: trackColor.value
    }
    Rectangle {
        objectName: "indeterminateSegment"
        width: 0.3 * root.width
        height: root.height
        radius: height / 2
        color: fillColor.value
        x: root.reduceMotion ? 0.35 * root.width
                             : (root.slides ? -0.3 * root.width + root.sweep * 1.3 * root.width : -0.3 * root.width)
    }
}
