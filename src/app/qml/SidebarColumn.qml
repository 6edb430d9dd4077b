import QtQuick
import Corvane.UI
import Corvane.App

// The left column: the full sidebar on its rounded panel, or the rail when folded, under the
// window's own buttons. The panel reaches up under the missing title bar.
Item {
    id: root

    required property Window window
    required property bool isFolded
    required property SidebarModel sidebar
    required property string settingsTitle
    required property string settingsSymbol
    property string foldShortcut: ""
    // The toolbar's fold button is there once onboarding is completed.
    property bool showsFoldButton: true
    // The first-launch reveal: while it holds everything out of view the panel and the full
    // sidebar sit to the left, and they slide in when it clears.
    property AppReveal reveal: null
    // The storage status whose after-cleanup notice the full sidebar shows; null shows none.
    property QtObject cleanupNoticeStatus: null
    signal routeChosen(string route)
    signal foldRequested()

    // Where the rounded panel and the fold button are, for what the root view places over the
    // column.
    readonly property real panelLeft: 8
    readonly property real panelRight: width
    readonly property real foldButtonCentre: foldButton.x + foldButton.width / 2

    property bool reduceMotion: LFMotion.reduceMotion
    // The storage card at the foot of the full sidebar and the free-space card of the rail.
    required property StorageFooterModel storageFooter
    required property SidebarRailFreeSpaceModel railFreeSpace

    // Folding moves the width, and the layers' scale and shift, with the settle spring (a short
    // ease with motion reduced); each layer fades on its own timing.
    component FoldMotion: SpringAnimation {
        readonly property var settle: LFMotion.lfSettle
        spring: settle.spring
        damping: settle.damping
        epsilon: 0.25
    }

    width: isFolded ? 76 : 240
    clip: true
    Behavior on width {
        enabled: !root.reduceMotion
        FoldMotion {}
    }

    property real revealShift: reveal && reveal.isHidden ? -260 : 0
    Behavior on revealShift {
        enabled: root.reveal !== null
        SequentialAnimation {
            PauseAnimation { duration: root.reveal ? root.reveal.sidebarDelay : 0 }
            NumberAnimation {
                duration: root.reveal ? root.reveal.sidebarDuration : 0
                easing.type: Easing.BezierSpline
                easing.bezierCurve: root.reveal ? [root.reveal.curveX1, root.reveal.curveY1, root.reveal.curveX2,
                                                   root.reveal.curveY2, 1, 1] : [0, 0, 1, 1, 1, 1]
            }
        }
    }

    LFColor {
        id: panelEdge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }

    Rectangle {
        objectName: "sidebarPanel"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.leftMargin: 8
        anchors.bottomMargin: 8
        radius: 18
        color: LFTheme.lfSidebar
        border.width: 1
        border.color: panelEdge.value
        opacity: root.isFolded ? 0 : 1
        transform: Translate { x: root.revealShift }

        Behavior on opacity { NumberAnimation { duration: root.isFolded ? 200 : 140; easing.type: Easing.OutQuad } }
    }

    WindowDragArea {
        anchors.left: parent.left
        anchors.right: parent.right
        height: 52
        window: root.window
    }

    WindowButtons {
        x: root.isFolded ? 12 : 24
        y: 24
        window: root.window
    }

    SidebarFoldButton {
        id: foldButton
        objectName: "sidebarFoldButton"
        visible: root.showsFoldButton
        x: root.isFolded ? (root.width - width) / 2 : root.width - width - 12
        y: root.isFolded ? 46 : 18
        isFolded: root.isFolded
        shortcutText: root.foldShortcut
        onClicked: root.foldRequested()
    }

    // The full sidebar: folded it shrinks to 0.985 about its leading edge and moves 12 points
    // left as it fades, takes no clicks and is not read out.
    SidebarView {
        id: full
        objectName: "sidebarView"
        x: 8
        y: 52
        width: 232
        height: root.height - y - 8
        visible: opacity > 0
        enabled: !root.isFolded
        Accessible.ignored: root.isFolded
        opacity: root.isFolded ? 0 : 1
        property real foldScale: root.isFolded && !root.reduceMotion ? 0.985 : 1
        property real foldShift: root.isFolded && !root.reduceMotion ? -12 : 0
        Behavior on foldScale { FoldMotion { epsilon: 0.0005 } }
        Behavior on foldShift { FoldMotion {} }
        transform: [
            Scale { origin.x: 0; origin.y: full.height / 2; xScale: full.foldScale; yScale: full.foldScale },
            Translate { x: full.foldShift + root.revealShift }
        ]
        sidebar: root.sidebar
        storageFooter: root.storageFooter
        settingsTitle: root.settingsTitle
        settingsSymbol: root.settingsSymbol
        revealHidden: root.reveal !== null && root.reveal.isHidden
        reveal: root.reveal
        cleanupNoticeStatus: root.isFolded ? null : root.cleanupNoticeStatus
        onRouteChosen: route => root.routeChosen(route)

        Behavior on opacity {
            SequentialAnimation {
                PauseAnimation { duration: root.isFolded ? 0 : 40 }
                NumberAnimation { duration: root.isFolded ? 160 : 220; easing.type: Easing.OutQuad }
            }
        }
    }

    // The rail: unfolded it sits at 0.97 about its leading edge, 8 points right, clear, without
    // clicks and unread. The reveal does not move it.
    SidebarRail {
        id: rail
        objectName: "sidebarRail"
        y: 80
        width: 76
        height: root.height - y
        visible: opacity > 0
        enabled: root.isFolded
        Accessible.ignored: !root.isFolded
        opacity: root.isFolded ? 1 : 0
        property real foldScale: !root.isFolded && !root.reduceMotion ? 0.97 : 1
        property real foldShift: !root.isFolded && !root.reduceMotion ? 8 : 0
        Behavior on foldScale { FoldMotion { epsilon: 0.0005 } }
        Behavior on foldShift { FoldMotion {} }
        transform: [
            Scale { origin.x: 0; origin.y: rail.height / 2; xScale: rail.foldScale; yScale: rail.foldScale },
            Translate { x: rail.foldShift }
        ]
        sidebar: root.sidebar
        settingsTitle: root.settingsTitle
        settingsSymbol: root.settingsSymbol
        cleanupNoticeStatus: root.isFolded ? root.cleanupNoticeStatus : null
        freeSpaceCard: Component {
            SidebarRailFreeSpace {
                objectName: "railFreeSpace"
                model: root.railFreeSpace
            }
        }
        onRouteChosen: route => root.routeChosen(route)

        Behavior on opacity {
            SequentialAnimation {
                PauseAnimation { duration: root.isFolded ? 60 : 0 }
                NumberAnimation { duration: root.isFolded ? 220 : 120; easing.type: Easing.OutQuad }
            }
        }
    }
}
