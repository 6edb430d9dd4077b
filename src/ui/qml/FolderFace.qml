import QtQuick
import Corvane.UI

// A face on a folder: two eyes eyeGap apart and, unless asleep, a mouth 5k below them.
// Asleep the eyes are closed curves; awake they blink every 3.45 s and the mouth is a
// ring; happy they stay open over a smile. The blink holds still while motion is reduced.
Item {
    id: root

    // "asleep", "awake" or "happy".
    property string mood: "awake"
    property real k: 1
    property real eyeGap: 14
    property bool showsMouth: true
    property color color: "white"
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property bool asleep: mood === "asleep"
    // The eye's vertical scale, driven by the blink.
    property real blink: 1

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    width: implicitWidth
    height: implicitHeight

    SequentialAnimation {
        id: blinking
        running: root.mood === "awake" && !root.reduceMotion
        loops: Animation.Infinite
        // Stopping lets the running cycle finish, so the eye always rests open.
        alwaysRunToEnd: true
        NumberAnimation { target: root; property: "blink"; to: 1.0; duration: 3300 }
        NumberAnimation { target: root; property: "blink"; to: 0.15; duration: 70 }
        NumberAnimation { target: root; property: "blink"; to: 1.0; duration: 80 }
    }

    component ClosedEye: LFPaintedPath {
        width: 9 * root.k
        height: 2 * root.k + 1
        strokeColor: root.color
        strokeWidth: 2 * root.k
        capStyle: Qt.RoundCap
        joinStyle: Qt.MiterJoin
        path: "M 0 0 Q " + 4.5 * root.k + " " + 4 * root.k + " " + 9 * root.k + " 0"
    }

    component OpenEye: LFPaintedPath {
        property real squeeze: 1
        width: 7 * root.k
        height: 9 * root.k
        transform: Scale { origin.y: 4.5 * root.k; yScale: squeeze }
        fillColor: root.color
        path: LFPathData.angleArc(3.5 * root.k, 4.5 * root.k, 3.5 * root.k, 4.5 * root.k, 0, 360)
    }

    component Eye: Item {
        width: root.asleep ? 9 * root.k : 7 * root.k
        height: root.asleep ? 2 * root.k + 1 : 9 * root.k
        ClosedEye { visible: root.asleep }
        OpenEye {
            visible: !root.asleep
            squeeze: root.mood === "awake" ? root.blink : 1
        }
    }

    Column {
        id: column
        spacing: 5 * root.k

        Row {
            objectName: "eyes"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: root.eyeGap * root.k
            Eye {}
            Eye {}
        }

        Item {
            objectName: "mouth"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.showsMouth && !root.asleep
            width: root.mood === "happy" ? 16 * root.k : 10 * root.k
            height: root.mood === "happy" ? 4 * root.k + 1 : 10 * root.k

            Rectangle {
                visible: root.mood === "awake"
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.color: root.color
                border.width: 2.5 * root.k
            }
            LFPaintedPath {
                visible: root.mood === "happy"
                anchors.fill: parent
                strokeColor: root.color
                strokeWidth: 2.5 * root.k
                capStyle: Qt.RoundCap
                path: "M 0 0 Q " + 8 * root.k + " " + 8 * root.k + " " + 16 * root.k + " 0"
            }
        }
    }
}
