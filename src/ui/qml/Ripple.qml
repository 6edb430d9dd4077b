pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// Three rings spreading from the middle behind the done page's folder, each three times,
// 0.6 s apart, then gone. Fills the square it is given; takes no clicks and is not read
// out. It has no reduced form: the page leaves it out when motion is reduced.
Item {
    id: root

    // A folder colour name.
    property string color: "orange"

    readonly property var colours: LFFolderArt.folderViewColors(color, LFTheme.dark, LFTheme.desk)
    readonly property real side: Math.min(width, height)

    implicitWidth: 400
    implicitHeight: 400
    enabled: false
    Accessible.ignored: true

    Repeater {
        model: 3

        delegate: Rectangle {
            id: ring
            required property int index
            objectName: "rippleRing"
            anchors.centerIn: parent
            width: root.side
            height: root.side
            radius: width / 2
            color: "transparent"
            border.width: 1.5
            border.color: Qt.rgba(root.colours[2].r, root.colours[2].g, root.colours[2].b, 0.4)
            scale: 0.55
            opacity: 0.7

            SequentialAnimation {
                running: true
                PauseAnimation { duration: 600 * ring.index }
                ParallelAnimation {
                    loops: 3
                    NumberAnimation {
                        target: ring
                        property: "scale"
                        from: 0.55
                        to: 1.6
                        duration: 2400
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: [0.2, 0.7, 0.3, 1.0, 1, 1]
                    }
                    NumberAnimation {
                        target: ring
                        property: "opacity"
                        from: 0.7
                        to: 0
                        duration: 2400
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: [0.2, 0.7, 0.3, 1.0, 1, 1]
                    }
                }
            }
        }
    }
}
