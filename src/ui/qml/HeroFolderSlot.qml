import QtQuick
import Corvane.UI

// Where a page shows its folder drawing (designed at 360 by 330, scaled to the slot's
// width). Inside LFPhaseTransition the slot draws nothing and reports its place, and the
// transition's layer draws one flying folder; elsewhere it draws the folder itself. The
// folder component's root may declare `property real folderInsideDrop` and
// `property bool folderTagHidden`.
Item {
    id: root

    property real drop: 0
    property bool isScanning: false
    property Component folder

    property Item phasePage: null
    readonly property string phase: phasePage ? phasePage.heroFolderPhase : ""
    // Kept apart from phasePage: the page holding the slot is torn down before the slot, which
    // empties phasePage by then, and a slot left in the layer's list would keep the drawing
    // made from its folder flying after its page has gone.
    property Item heroLayer: null

    function findPhasePage() {
        for (let item = parent; item; item = item.parent) {
            if (item.isPhasePage === true)
                return item
        }
        return null
    }

    Component.onCompleted: {
        phasePage = findPhasePage()
        if (phasePage) {
            heroLayer = phasePage.heroFolderLayer
            heroLayer.register(root)
        }
        placed = true
    }
    Component.onDestruction: {
        if (heroLayer)
            heroLayer.unregister(root)
    }

    property bool placed: false

    ComponentInstance {
        objectName: "slotFolder"
        width: 360
        height: 330
        anchors.centerIn: parent
        scale: root.width / 360
        // Only outside a phase transition, once the slot knows where it is.
        component: root.placed && root.phasePage === null ? root.folder : null
        prepare: made => {
            if (made.folderInsideDrop !== undefined)
                made.folderInsideDrop = Qt.binding(() => root.drop)
        }
    }
}
