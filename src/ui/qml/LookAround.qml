import QtQuick

// Moves what it transforms sideways, as eyes glancing about: still for 1 s, to 3 k right,
// held 0.8 s, across to 3 k left, held 0.6 s, back to the middle; 3.2 s a round, repeated.
// Not active, it rests in the middle and nothing moves. Use as an item's transform.
Translate {
    id: look

    property bool active: false
    property real k: 1
    // In base units, driven by the round.
    property real shift: 0
    readonly property bool moving: glancing.running

    x: active ? shift * k : 0

    readonly property SequentialAnimation glancing: SequentialAnimation {
        running: look.active
        loops: Animation.Infinite
        PropertyAction { target: look; property: "shift"; value: 0 }
        PauseAnimation { duration: 1000 }
        NumberAnimation { target: look; property: "shift"; to: 3; duration: 250; easing.type: Easing.InOutCubic }
        PauseAnimation { duration: 800 }
        NumberAnimation { target: look; property: "shift"; to: -3; duration: 300; easing.type: Easing.InOutCubic }
        PauseAnimation { duration: 600 }
        NumberAnimation { target: look; property: "shift"; to: 0; duration: 250; easing.type: Easing.InOutCubic }
    }
}
