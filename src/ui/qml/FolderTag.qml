import QtQuick
import Corvane.UI

// A paper tag that sticks itself onto a folder 0.6 s after it comes on screen: from a
// little smaller, turned 3° back, 3k higher and unseen, it springs into place. With motion
// reduced it is in place at once. tagHidden (set while scanning) fades it out over 0.2 s.
// Its text scales with the scene, down to the caption size and no smaller.
Item {
    id: root

    property string text: ""
    property real k: 1
    property real tilt: 0
    property bool reduceMotion: LFMotion.reducesIdleMotion
    property bool tagHidden: false

    property bool stuck: false
    // 0 loose, 1 stuck; follows stuck through the spring.
    property real stick: stuck ? 1 : 0
    property real showing: tagHidden ? 0 : 1

    readonly property var stickSpring: LFMotion.spring(0.5, 0.78)

    Behavior on stick {
        enabled: !root.reduceMotion
        SpringAnimation { spring: root.stickSpring.spring; damping: root.stickSpring.damping; epsilon: 0.001 }
    }
    // Whoever builds the tag may bind tagHidden right after creating it; only changes after
    // the first frame are fades.
    property bool settled: false
    Behavior on showing {
        enabled: root.settled
        NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad }
    }

    width: label.implicitWidth + 18 * k
    height: label.implicitHeight + 12 * k

    Timer {
        id: stickLater
        interval: 600
        onTriggered: root.stuck = true
    }
    Component.onCompleted: {
        // The page may be gone before the call comes.
        Qt.callLater(() => { if (root) root.settled = true })
        if (reduceMotion)
            stuck = true
        else
            stickLater.start()
    }

    Item {
        id: tag
        objectName: "tagPaper"
        anchors.fill: parent
        scale: 0.92 + 0.08 * root.stick
        rotation: root.tilt - 3 + 3 * root.stick
        transform: Translate { y: -3 * root.k * (1 - root.stick) }
        opacity: Math.max(0, Math.min(1, root.stick)) * root.showing

        LFShadow {
            anchors.fill: parent
            cornerRadius: 6 * root.k
            radius: 6 * root.k
            offsetY: 5 * root.k
            color: Qt.rgba(0, 0, 0, 0.22)
        }
        Rectangle {
            anchors.fill: parent
            radius: 6 * root.k
            color: "#FBF1C7"
        }
        LFText {
            id: label
            anchors.centerIn: parent
            text: root.text
            textFormat: Text.PlainText
            family: LFTheme.monoFamily
            // However small the scene, its words stay as large as the design's captions.
            size: Math.max(LFTheme.fontCaption, 12.5 * root.k)
            weight: Font.DemiBold
            color: "#6E5410"
        }
    }
}
