import QtQuick
import Corvane.UI

// The one folder drawing that flies over a phase change: placed on the current phase's
// slot and drawn as the shown phase's drawing, which trails the phase (by 0.52 s when a
// scanning page arrives with motion allowed). Invisible when the current page has no slot.
Item {
    id: layer

    property string phase
    property bool animates: true
    // The slots reporting, in the order they came.
    property var folderSlots: []

    readonly property Item target: stage.target >= 0 && stage.target < folderSlots.length
                                   ? folderSlots[stage.target] : null
    readonly property Item source: stage.source >= 0 && stage.source < folderSlots.length
                                   ? folderSlots[stage.source] : null
    readonly property var settle: LFMotion.lfSettle
    property rect targetRect
    property bool placed: false

    function register(slot) {
        folderSlots = folderSlots.concat([slot])
    }
    function unregister(slot) {
        folderSlots = folderSlots.filter(other => other !== slot)
    }
    function place() {
        if (!target)
            return
        const rect = target.mapToItem(layer, 0, 0, target.width, target.height)
        if (rect.x !== targetRect.x || rect.y !== targetRect.y || rect.width !== targetRect.width
                || rect.height !== targetRect.height)
            targetRect = rect
        if (!placed)
            Qt.callLater(() => { layer.placed = true })
    }

    onTargetChanged: place()
    onWidthChanged: place()
    onHeightChanged: place()

    // A page sizes and moves the slot's parents after it is made (a start page takes its card
    // in, the page gets its size), which moves the slot without changing its own geometry:
    // looked at again on every frame.
    Connections {
        target: layer.Window.window
        function onAfterAnimating() { layer.place() }
    }
    Connections {
        target: layer.target
        function onXChanged() { layer.place() }
        function onYChanged() { layer.place() }
        function onWidthChanged() { layer.place() }
        function onHeightChanged() { layer.place() }
    }

    LFHeroFolderStage {
        id: stage
        phase: layer.phase
        animates: layer.animates
        reports: layer.folderSlots
    }

    Item {
        id: flying
        objectName: "flyingFolder"
        visible: layer.target !== null
        width: 360 + 2 * margin
        height: 330 + 2 * margin
        x: layer.targetRect.x + layer.targetRect.width / 2 - width / 2
        y: layer.targetRect.y + layer.targetRect.height / 2 - height / 2
        scale: layer.targetRect.width / 360
        opacity: stage.folderVisible ? 1 : 0
        enabled: false
        // While the drawing flies, the software scene graph leaves its shapes drawn at the
        // window's top-left corner as well, and keeps them there; flown in a layer of its own,
        // the drawing shows only where it belongs. At rest it is drawn directly, which costs
        // half as much at each step of its idle motion.
        readonly property bool flies: flightX.running || flightY.running || flightScale.running
        layer.enabled: flies && GraphicsInfo.api === GraphicsInfo.Software
        layer.smooth: true
        // The drawing sits in a margin that holds the glow and shadows reaching past its frame.
        readonly property real margin: 60

        Behavior on x {
            enabled: layer.animates && layer.placed
            SpringAnimation {
                id: flightX
                spring: layer.settle.spring
                damping: layer.settle.damping
                epsilon: 0.25
            }
        }
        Behavior on y {
            enabled: layer.animates && layer.placed
            SpringAnimation {
                id: flightY
                spring: layer.settle.spring
                damping: layer.settle.damping
                epsilon: 0.25
            }
        }
        Behavior on scale {
            enabled: layer.animates && layer.placed
            SpringAnimation {
                id: flightScale
                spring: layer.settle.spring
                damping: layer.settle.damping
                epsilon: 0.002
            }
        }
        Behavior on opacity {
            enabled: layer.placed
            NumberAnimation {
                duration: layer.animates ? LFMotion.pageChangeDuration : LFMotion.reducedChangeDuration
                easing.type: Easing.InOutQuad
            }
        }

        ComponentInstance {
            anchors.centerIn: parent
            width: 360
            height: 330
            component: layer.source ? layer.source.folder : null
            prepare: made => {
                if (made.folderInsideDrop !== undefined)
                    made.folderInsideDrop = Qt.binding(() => layer.target ? layer.target.drop : 0)
                if (made.folderTagHidden !== undefined)
                    made.folderTagHidden = Qt.binding(() => layer.target ? layer.target.isScanning : false)
            }
        }
    }
}
