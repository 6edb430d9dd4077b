import QtQuick
import Corvane.UI

// The composite folder most scenes use, stacked from its bottom-left corner: a glow, the
// back panel, what lies inside, the front panel leaning open by frontLean as the page
// arrives, and an overlay. The page's arrival and departure and the inside drop drive
// every motion; nothing is timed here. inner, front and overlay are components whose
// roots may declare `property real k`.
Item {
    id: root

    property var palette: ["#A9480B", "#DA6516", "#C2530B"]
    property color glow: palette[1]
    property real k: 1
    property real glowOpacity: 0.5
    property real frontLean: 0
    property Component inner
    property Component front
    property Component overlay
    // How far the inside has sunk (0 in place, 1 gone), and the page's progress.
    property real drop: 0
    property real arrival: 1
    property real departure: 0

    readonly property real leanProgress: LFMotion.leanProgress(arrival, departure)

    function giveScale(item) {
        if (item && item.k !== undefined)
            item.k = Qt.binding(() => root.k)
    }

    width: 248 * k
    height: 200 * k

    FolderGlow {
        x: 7 * root.k
        y: root.height - height + 14 * root.k
        color: root.glow
        k: root.k
        glowOpacity: root.glowOpacity
    }
    FolderBackShape {
        objectName: "folderBack"
        x: 5 * root.k
        y: root.height - height
        width: 240 * root.k
        height: 200 * root.k
        panelHeight: 160 * root.k
        k: root.k
        color: root.palette[0]
    }
    ComponentInstance {
        objectName: "folderInner"
        width: root.width
        height: root.height
        y: 80 * root.drop * root.k
        opacity: 1 - root.drop
        component: root.inner
        prepare: root.giveScale
    }
    FolderFront {
        id: frontPanel
        objectName: "folderFront"
        x: root.k
        y: root.height - height
        palette: root.palette
        k: root.k
        frontWidth: 248
        frontHeight: 118
        // The software scene graph paints a perspective transform pixel by pixel, slowly; there
        // the lean is its flat projection, the panel shortened about its bottom edge.
        transform: GraphicsInfo.api === GraphicsInfo.Software ? flatLean : tiltedLean

        Rotation {
            id: tiltedLean
            origin.x: frontPanel.width / 2
            origin.y: frontPanel.height
            axis { x: 1; y: 0; z: 0 }
            angle: -root.leanProgress * root.frontLean
        }
        Scale {
            id: flatLean
            origin.y: frontPanel.height
            yScale: Math.cos(root.leanProgress * root.frontLean * Math.PI / 180)
        }

        ComponentInstance {
            anchors.fill: parent
            opacity: root.leanProgress
            component: root.front
            prepare: root.giveScale
        }
    }
    ComponentInstance {
        objectName: "folderOverlay"
        width: root.width
        height: root.height
        opacity: 1 - root.drop
        component: root.overlay
        prepare: root.giveScale
    }
}
