import QtQuick
import Corvane.UI

// A short green glow behind a row whose fix just finished well: up in 0.15 s, held 0.3 s,
// gone in 0.6 s. It plays on every change of landed, so a row already done when it is made
// stays dark; never drawn with motion reduced, and clicks pass through it.
Rectangle {
    id: root

    property bool landed: false
    property bool reduceMotion: LFMotion.reduceMotion
    // The glow's strength, 0 to 1.
    property real glow: 0

    radius: 10
    color: fill.value
    opacity: reduceMotion ? 0 : glow
    visible: opacity > 0
    enabled: false
    Accessible.ignored: true

    LFColor { id: fill; builder: LFColor.DeskCard; light: "#DDF1E6"; dark: "#20372D"; hue: "#167A47" }

    // The value it is made with is no change.
    property bool made: false
    Component.onCompleted: made = true
    onLandedChanged: {
        if (made)
            flash.restart()
    }

    SequentialAnimation {
        id: flash
        PropertyAction { target: root; property: "glow"; value: 0 }
        NumberAnimation { target: root; property: "glow"; to: 1; duration: 150 }
        PauseAnimation { duration: 300 }
        NumberAnimation { target: root; property: "glow"; to: 0; duration: 600 }
    }
}
