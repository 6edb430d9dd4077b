import QtQuick
import Corvane.UI

// A hammer on a tinted disc inside a thin ring, with a blue dot circling it once every 8
// seconds; with motion reduced the dot rests to the right. Drawing only, hidden from
// accessibility.
Item {
    id: root

    property real size: 180
    property bool reduceMotion: LFMotion.reduceMotion

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    LFColor { id: grey; builder: LFColor.TwinHex; light: "#3D3D44"; dark: "#C4C4C8" }
    LFColor { id: dot; builder: LFColor.DeskTinted; light: "#2459C8" }

    Gradient {
        id: badge
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: LFTheme.lfInk }
        GradientStop { position: 1; color: grey.value }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        opacity: 0.17
        gradient: badge
        rotation: -45
    }
    Rectangle {
        objectName: "orbitRing"
        anchors.fill: parent
        anchors.margins: 0.16 * root.size
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(LFTheme.lfInk.r, LFTheme.lfInk.g, LFTheme.lfInk.b, 0.3)
    }
    LFSymbol {
        anchors.centerIn: parent
        name: "hammer.fill"
        pointSize: 0.28 * root.size
        weight: Font.DemiBold
        color: LFTheme.lfInk
    }
    // The dot sits 0.34 of the size right of the centre and turns about it.
    Item {
        id: orbit
        objectName: "orbit"
        anchors.fill: parent
        rotation: 0

        Rectangle {
            objectName: "orbitDot"
            width: 0.1 * root.size
            height: width
            radius: width / 2
            color: dot.value
            x: root.size / 2 + 0.34 * root.size - width / 2
            y: root.size / 2 - height / 2
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 8000
            loops: Animation.Infinite
            running: !root.reduceMotion
        }
    }
}
