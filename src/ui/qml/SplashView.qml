import QtQuick
import Corvane.UI

// The splash of a first launch: on the window's own colour the wordmark, then the tagline, rise
// into place. It ends by itself once its scene has played (3.6 s; with motion reduced the last
// frame shows at once and it ends after 1.2 s), or at the first click, and says so once through
// finish.
Item {
    id: root

    property bool reduceMotion: LFMotion.reduceMotion
    signal finish()

    property bool ended: false
    // Seconds into the scene.
    property real time: reduceMotion ? sceneLength : 0
    readonly property real sceneLength: 3.6

    function end() {
        if (ended)
            return
        ended = true
        finish()
    }

    function clamp(value) {
        return Math.max(0, Math.min(1, value))
    }
    // The scene's ease-in-out: the cubic curve through (0.6, 0) and (0.2, 1).
    function ease(x) {
        let lo = 0
        let hi = 1
        let mid = 0.5
        for (let step = 0; step < 24; ++step) {
            mid = (lo + hi) / 2
            const along = 1.8 * mid * (1 - mid) * (1 - mid) + 0.6 * mid * mid * (1 - mid) + mid * mid * mid
            if (along < x)
                lo = mid
            else
                hi = mid
        }
        return mid * mid * mid + 3 * mid * mid * (1 - mid)
    }

    readonly property real wordmarkShown: clamp((time - 1.9) / 0.6)
    readonly property real taglineShown: clamp((time - 2.2) / 0.6)

    NumberAnimation on time {
        objectName: "splashScene"
        running: !root.reduceMotion
        from: 0
        to: root.sceneLength
        duration: root.sceneLength * 1000
    }
    Timer {
        objectName: "splashEnd"
        interval: root.reduceMotion ? 1200 : root.sceneLength * 1000
        running: true
        onTriggered: root.end()
    }

    Accessible.role: Accessible.Graphic
    Accessible.name: "Corvane"

    LFColor {
        id: backdrop
        light: "#FDFDFB"
        dark: "#0F0F11"
    }
    LFColor {
        id: wordmarkColor
        light: "#111113"
        dark: "#F4F4F2"
    }
    LFColor {
        id: taglineColor
        light: "#6B6B70"
        dark: "#9C9CA2"
    }

    Rectangle {
        anchors.fill: parent
        color: backdrop.value
    }

    Column {
        anchors.centerIn: parent
        spacing: 7

        Text {
            objectName: "splashWordmark"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Corvane"
            textFormat: Text.PlainText
            color: wordmarkColor.value
            font.family: LFTheme.serifFamily
            font.italic: true
            font.pixelSize: 26
            opacity: root.wordmarkShown
            transform: Translate { y: 10 * (1 - root.ease(root.wordmarkShown)) }
        }
        LFText {
            objectName: "splashTagline"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Your Mac, tidied up."
            size: 11.5
            color: taglineColor.value
            opacity: root.taglineShown
            transform: Translate { y: 10 * (1 - root.ease(root.taglineShown)) }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.end()
    }
}
