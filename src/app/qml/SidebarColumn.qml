import QtQuick
import Corvane.UI
import Corvane.App

// The left column: the full sidebar on its rounded panel, or the rail when folded, under the
// window's own buttons. The panel reaches up under the missing title bar.
Item {
    id: root

    required property Window window
    required property bool isFolded
    required property var sections
    required property string selection
    required property string settingsTitle
    required property string settingsSymbol
    property string foldShortcut: ""
    // The toolbar's fold button is there once onboarding is completed.
    property bool showsFoldButton: true
    // The first-launch reveal: while it holds everything out of view the panel and the full
    // sidebar sit to the left, and they slide in when it clears.
    property AppReveal reveal: null
    signal routeChosen(string route)
    signal foldRequested()

    // The row that lights up for a route: nothing chosen counts as Smart Scan, and pages
    // without a row of their own light their host's row; Settings lights none.
    readonly property string highlightedRoute: {
        switch (selection) {
        case "": return "smartScan"
        case "performance": return "macHealth"
        case "appLeftovers":
        case "appInstallers": return "appUninstaller"
        case "backgroundItems": return "loginItems"
        case "settings": return ""
        }
        return selection
    }

    width: isFolded ? 76 : 240
    clip: true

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
        objectName: "sidebarFoldButton"
        visible: root.showsFoldButton
        x: root.isFolded ? (root.width - width) / 2 : root.width - width - 12
        y: root.isFolded ? 46 : 18
        isFolded: root.isFolded
        shortcutText: root.foldShortcut
        onClicked: root.foldRequested()
    }

    SidebarView {
        objectName: "sidebarView"
        x: 8
        y: 52
        width: 232
        height: root.height - y - 8
        visible: opacity > 0
        enabled: !root.isFolded
        opacity: root.isFolded ? 0 : 1
        transform: Translate { x: root.revealShift }
        sections: root.sections
        highlightedRoute: root.highlightedRoute
        settingsTitle: root.settingsTitle
        settingsSymbol: root.settingsSymbol
        settingsSelected: root.selection === "settings"
        onRouteChosen: route => root.routeChosen(route)

        Behavior on opacity { NumberAnimation { duration: root.isFolded ? 160 : 220; easing.type: Easing.OutQuad } }
    }

    SidebarRail {
        objectName: "sidebarRail"
        y: 80
        width: 76
        height: root.height - y
        visible: opacity > 0
        enabled: root.isFolded
        opacity: root.isFolded ? 1 : 0
        sections: root.sections
        highlightedRoute: root.highlightedRoute
        settingsTitle: root.settingsTitle
        settingsSymbol: root.settingsSymbol
        settingsSelected: root.selection === "settings"
        onRouteChosen: route => root.routeChosen(route)

        Behavior on opacity { NumberAnimation { duration: root.isFolded ? 220 : 120; easing.type: Easing.OutQuad } }
    }
}
