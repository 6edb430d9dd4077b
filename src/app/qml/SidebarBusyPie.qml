import QtQuick
import Corvane.UI

// The 12-point mark of a working tool: a ring of the surface colour around a track and a wedge
// from 12 o'clock. A share sweeps the wedge to its new size in 0.4 s (at least a sliver); an
// unknown share turns a fixed wedge once every 1.1 s, starting afresh each time that form appears.
Item {
    id: pie

    required property int percent
    // The colour of the surface the pie sits on.
    required property color surround
    property bool reduceMotion: LFMotion.reduceMotion

    readonly property bool indeterminate: percent < 0
    // The wedge's share of a full turn; set by hand, so a change of percent can sweep it.
    property real fraction: 0
    // A new pie shows its share at once.
    property bool ready: false
    Component.onCompleted: {
        fraction = share(percent)
        shownPercent = percent
        ready = true
    }
    readonly property real sweepDegrees: Math.min(Math.max(fraction, 0), 1) * 360
    readonly property bool spinning: spin.running
    property real turn: 0

    function share(value) {
        return value < 0 ? 0.28 : Math.max(value / 100, 0.04)
    }

    implicitWidth: 12
    implicitHeight: 12
    Accessible.ignored: true

    property int shownPercent: 0
    onPercentChanged: {
        if (!ready)
            return
        const sweeps = shownPercent >= 0 && percent >= 0 && !reduceMotion
        shownPercent = percent
        sweep.stop()
        if (sweeps) {
            sweep.to = share(percent)
            sweep.start()
        } else {
            fraction = share(percent)
        }
    }

    NumberAnimation {
        id: sweep
        target: pie
        property: "fraction"
        duration: 400
        easing.type: Easing.InOutQuad
    }
    NumberAnimation {
        id: spin
        target: pie
        property: "turn"
        from: 0
        to: 360
        duration: 1100
        loops: Animation.Infinite
        running: pie.indeterminate && !pie.reduceMotion && pie.visible
        onRunningChanged: {
            if (!running)
                pie.turn = 0
        }
    }

    LFColor {
        id: track
        light: "#C9C9C3"
        dark: "#45454B"
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: pie.surround
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 1.5
        radius: width / 2
        color: track.value
    }
    LFPaintedPath {
        id: wedge
        objectName: "busyPieWedge"
        anchors.fill: parent
        anchors.margins: 1.5
        rotation: pie.indeterminate ? pie.turn : 0
        readonly property real radius: Math.min(width, height) / 2

        // The wedge sweeps to each new share, so it is drawn for itself alone.
        shared: false
        fillColor: LFTheme.lfInk
        path: "M " + wedge.width / 2 + " " + wedge.height / 2 + " "
            + LFPathData.angleArc(wedge.width / 2, wedge.height / 2, wedge.radius, wedge.radius, -90, pie.sweepDegrees,
                                  false)
            + " L " + wedge.width / 2 + " " + wedge.height / 2
    }
}
