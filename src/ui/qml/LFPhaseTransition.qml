import QtQuick
import Corvane.UI

// A tool page's move between phases (ready, scanning, results, done) in one motion: the
// old phase's page cross-fades into the new one's, fading out the faster, and the folder
// drawing both show is lifted out of them and flies from its old slot to its new one. Each
// page is built from page; the pages place their drawing with HeroFolderSlot. Changes settle
// with the settle spring, or cross-fade in 0.15 s with motion reduced.
Item {
    id: root

    property string phase
    property Component page
    property bool reduceMotion: LFMotion.reduceMotion

    property var holders: []
    readonly property var settle: LFMotion.lfSettle

    function show(animated) {
        // Only the page on screen hands over: one still leaving from an earlier change goes at
        // once, so however short a phase was, no page older than it shows through the next.
        for (const holder of holders.slice()) {
            if (holder.leaving)
                forget(holder)
            else
                holder.leave(animated)
        }
        const holder = holderComponent.createObject(root, { heroFolderPhase: phase })
        holders = holders.concat([holder])
        holder.arrive(animated)
    }

    function forget(holder) {
        holders = holders.filter(other => other !== holder)
        holder.destroy()
    }

    onPhaseChanged: show(true)
    Component.onCompleted: show(false)

    HeroFolderLayer {
        id: heroLayer
        objectName: "heroFolderLayer"
        anchors.fill: parent
        z: 1
        phase: root.phase
        animates: !root.reduceMotion
    }

    Component {
        id: holderComponent

        Item {
            id: holder

            // Read by the HeroFolderSlot inside the page.
            readonly property bool isPhasePage: true
            property string heroFolderPhase
            readonly property Item heroFolderLayer: heroLayer
            property real shown: 1
            property bool leaving: false
            property Item content: null

            readonly property real clampedShown: Math.max(0, Math.min(1, shown))
            // How far in the page was when it began to leave.
            property real leftFrom: 1

            width: root.width
            height: root.height
            // The leaving page fades faster than the new one arrives, so their texts do not
            // stand over each other at half strength; it starts from where it was, never jumps.
            opacity: leaving ? Math.min(clampedShown, clampedShown * clampedShown / leftFrom) : clampedShown

            SpringAnimation {
                id: springing
                target: holder
                property: "shown"
                spring: root.settle.spring
                damping: root.settle.damping
                epsilon: 0.005
                onFinished: {
                    if (holder.leaving)
                        root.forget(holder)
                }
            }
            NumberAnimation {
                id: fading
                target: holder
                property: "shown"
                duration: LFMotion.reducedChangeDuration
                easing.type: Easing.InOutQuad
                onFinished: {
                    if (holder.leaving)
                        root.forget(holder)
                }
            }

            function moveTo(value) {
                springing.stop()
                fading.stop()
                const animation = root.reduceMotion ? fading : springing
                animation.to = value
                animation.start()
            }

            function arrive(animated) {
                if (root.page) {
                    content = root.page.createObject(holder)
                    if (content) {
                        content.width = Qt.binding(() => holder.width)
                        content.height = Qt.binding(() => holder.height)
                        if (content.phase !== undefined)
                            content.phase = heroFolderPhase
                    }
                }
                if (animated) {
                    shown = 0
                    moveTo(1)
                }
            }

            function leave(animated) {
                // Stopped before it counts as leaving: a stopped arrival reports finished, which
                // must not take the page away before it has faded out.
                springing.stop()
                fading.stop()
                leftFrom = Math.max(0.001, clampedShown)
                leaving = true
                if (animated)
                    moveTo(0)
                else
                    root.forget(holder)
            }
        }
    }
}
