import QtQuick
import Corvane.UI

// A small pastel note of serif italic text, slightly turned, that pops onto the page
// 0.4 s after it is first shown (already in place when motion is reduced). At least
// 0.72 of its width tall; longer text makes it taller. Colours stay the same in the dark.
Item {
    id: root

    property string text: ""
    // "yellow", "mint", "peach" or "lavender".
    property string tone: "yellow"
    property real tilt: 0
    property bool hasPaperclip: false
    property real noteWidth: 104
    property bool reduceMotion: LFMotion.reduceMotion

    property bool isStuck: false
    // Stuck over a card's edge on purpose: a note may reach past the card it is pinned to.
    readonly property bool overhangsCard: true

    readonly property var tones: ({
        "yellow": ["#FBF1C7", "#6E5410"],
        "mint": ["#DDF1E6", "#0F5A36"],
        "peach": ["#FCE3D3", "#8E3A07"],
        "lavender": ["#ECE4FB", "#4F2A99"]
    })
    readonly property var colours: tones[tone] || tones["yellow"]
    readonly property var popSpring: LFMotion.spring(0.5, 0.55)
    // 0 waiting, 1 in place; springs past 1 a little on the way.
    property real pop: isStuck || reduceMotion ? 1 : 0

    Behavior on pop {
        enabled: !root.reduceMotion
        SpringAnimation { spring: root.popSpring.spring; damping: root.popSpring.damping; epsilon: 0.001 }
    }

    Timer {
        id: popLater
        interval: 400
        running: true
        onTriggered: root.isStuck = true
    }

    width: noteWidth
    height: Math.max(0.72 * noteWidth, label.implicitHeight + 20)
    rotation: tilt
    scale: 0.7 + 0.3 * pop
    opacity: Math.max(0, Math.min(1, pop))

    Accessible.role: Accessible.StaticText
    Accessible.name: "Note: " + text

    LFShadow {
        anchors.fill: parent
        cornerRadius: 10
        radius: 10
        offsetY: 8
        color: Qt.rgba(0, 0, 0, 0.18)
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: root.colours[0]
    }
    Text {
        id: label
        x: 10
        width: root.noteWidth - 20
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: LFTheme.serifFamily
        font.italic: true
        font.pixelSize: 17
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.max(1, metrics.lineSpacing - 2)
        color: root.colours[1]
        Accessible.ignored: true
    }
    FontMetrics {
        id: metrics
        font: label.font
    }

    // The paper clip: an open wire loop 10 by 30, sticking out 16 points over the top edge.
    LFPaintedPath {
        objectName: "paperclip"
        visible: root.hasPaperclip
        x: (root.width - width) / 2
        y: -16
        width: 10
        height: 30
        Accessible.ignored: true
        strokeColor: "#8E8E94"
        strokeWidth: 2
        capStyle: Qt.RoundCap
        path: "M 0 " + 0.28 * 30 + " L 0 " + 0.75 * 30 + " A 5 5 0 0 0 10 " + 0.75 * 30 + " L 10 " + 0.16 * 30
            + " A 3.2 3.2 0 0 0 " + 0.36 * 10 + " " + 0.16 * 30 + " L " + 0.36 * 10 + " " + 0.68 * 30
    }
}
