import QtQuick
import Corvane.UI

// The thin bar under a running scan: a share of the work in the tool's colour that never
// moves back, or, while there is no share, a segment sweeping across (a still segment with
// motion reduced). Takes the size it is given.
Item {
    id: root

    // 0 to 1; undefined or null: no share known.
    property var fraction: undefined
    // A folder colour name.
    property string color: "orange"
    property bool reduceMotion: LFMotion.reduceMotion

    // The share shown; undefined while indeterminate. Once set it stays set.
    readonly property var reached: progress.reached
    readonly property string accessibilityValue: LFToolPage.progressAccessibilityValue(reached)

    implicitWidth: 500
    implicitHeight: 6

    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Progress"
    Accessible.description: accessibilityValue

    QtObject {
        id: progress
        property var reached: undefined
        // The drawn share, moving to reached.
        property real drawn: 0
        property bool slides: false
        property bool ready: false
    }

    NumberAnimation {
        id: reaching
        objectName: "reachAnimation"
        target: progress
        property: "drawn"
    }

    function update() {
        const step = LFToolPage.progressUpdate(progress.reached, fraction, reduceMotion)
        if (!step.changes)
            return
        reaching.stop()
        progress.reached = step.reached
        if (step.animation === "none") {
            progress.drawn = step.reached
            return
        }
        reaching.duration = step.duration
        reaching.easing.type = step.animation === "linear" ? Easing.Linear : Easing.InOutQuad
        reaching.to = step.reached
        reaching.start()
    }
    onFractionChanged: {
        if (progress.ready)
            update()
    }
    Component.onCompleted: {
        progress.ready = true
        update()
    }

    // The sweep: 0 just off the leading edge, 1 off the trailing edge, again and again.
    property real sweep: 0
    NumberAnimation on sweep {
        objectName: "sweepAnimation"
        running: root.reached === undefined && !root.reduceMotion && root.visible
        from: 0
        to: 1
        duration: 1600
        easing.type: Easing.InOutQuad
        loops: Animation.Infinite
    }

    LFColor {
        id: track
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.07)
        dark: Qt.rgba(1, 1, 1, 0.09)
    }
    readonly property var colours: LFFolderArt.folderViewColors(color, LFTheme.dark, LFTheme.desk)

    Rectangle {
        objectName: "progressTrack"
        anchors.fill: parent
        radius: height / 2
        color: track.value
    }

    // The fill, cut to the track: a segment partly past an edge is drawn as the part
    // inside, rounded at both ends as the track's capsule would cut it.
    Rectangle {
        id: fill
        objectName: "progressFill"
        readonly property var rest: LFToolPage.progressFill(root.reached === undefined ? undefined : progress.drawn,
                                                            root.width, root.reduceMotion, false)
        readonly property var swept: LFToolPage.progressFill(undefined, root.width, root.reduceMotion, true)
        readonly property real fullX: root.reached === undefined ? rest.x + root.sweep * (swept.x - rest.x) : rest.x
        readonly property real startX: Math.max(0, fullX)
        readonly property real endX: Math.min(root.width, fullX + rest.width)
        x: startX
        width: Math.max(0, endX - startX)
        height: root.height
        radius: height / 2
        visible: width > 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(root.colours[1].r, root.colours[1].g, root.colours[1].b, 0.6) }
            GradientStop { position: 1; color: root.colours[2] }
        }
    }
}
