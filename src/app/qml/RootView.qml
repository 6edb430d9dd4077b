import QtQuick
import Corvane.UI
import Corvane.Settings
import Corvane.App

// The whole content of the main window: the sidebar column beside the page of the selected
// route. Nothing chosen yet shows Smart Scan. On a first launch the splash covers it all; when
// the splash ends the sidebar and then the page slide into place.
Item {
    id: root

    required property AppContext context
    required property Window window
    // Both ways: the view never writes it; it asks with hasCompletedOnboardingRequested and
    // the stored setting comes back through the binding.
    required property bool hasCompletedOnboarding
    signal hasCompletedOnboardingRequested(bool value)
    required property bool isFolded
    signal foldRequested()

    readonly property RootViewController controller: context.rootView
    readonly property AppReveal reveal: context.reveal
    readonly property string selection: context.appModel.selection
    readonly property string shownRoute: selection.length > 0 ? selection : "smartScan"

    SidebarColumn {
        id: sidebar
        objectName: "sidebarColumn"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        window: root.window
        isFolded: root.isFolded
        sections: root.context.appModel.sidebarSections([])
        selection: root.selection
        settingsTitle: root.context.routeTitle("settings")
        settingsSymbol: root.context.routeSymbol("settings")
        foldShortcut: root.context.foldSidebarShortcut
        showsFoldButton: root.hasCompletedOnboarding
        reveal: root.reveal
        onRouteChosen: route => root.context.appModel.selection = route
        onFoldRequested: root.foldRequested()
    }

    Item {
        id: pageArea
        objectName: "pageArea"
        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        // Held out of view until the reveal, then faded in and risen 16 points into place.
        Item {
            id: revealedPage
            objectName: "revealedPage"
            anchors.fill: parent
            property real hidden: root.reveal.isHidden ? 1 : 0
            opacity: 1 - hidden
            transform: Translate { y: 16 * revealedPage.hidden }

            Behavior on hidden {
                SequentialAnimation {
                    PauseAnimation { duration: root.reveal.contentDelay }
                    NumberAnimation {
                        duration: root.reveal.contentDuration
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: [root.reveal.curveX1, root.reveal.curveY1, root.reveal.curveX2,
                                             root.reveal.curveY2, 1, 1]
                    }
                }
            }

            Loader {
                anchors.fill: parent
                sourceComponent: root.shownRoute === "settings" ? settingsPage : routePage
            }
        }

        WindowDragArea {
            anchors.left: parent.left
            anchors.right: menuButton.left
            height: 52
            window: root.window
        }

        AppMenuButton {
            id: menuButton
            objectName: "appMenuButton"
            anchors.right: parent.right
            anchors.rightMargin: 14
            y: 14
            context: root.context
            onFoldSidebarRequested: root.foldRequested()
        }
    }

    // Over everything until onboarding is completed; it fades out as the reveal starts.
    Item {
        id: splashLayer
        objectName: "splashLayer"
        anchors.fill: parent
        z: 10
        visible: opacity > 0
        opacity: root.hasCompletedOnboarding ? 0 : 1

        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }

        Loader {
            anchors.fill: parent
            active: splashLayer.visible
            sourceComponent: SplashView {
                objectName: "splashView"
                onFinish: root.controller.finishSplash()
            }
        }
    }

    Component {
        id: routePage

        RoutePage {
            title: root.context.routeTitle(root.shownRoute)
            systemImage: root.context.routeSymbol(root.shownRoute)
        }
    }
    Component {
        id: settingsPage

        SettingsView {
            defaults: root.context.defaults
            updateRow: root.context.updateSettingsRow
            version: root.context.version
        }
    }
}
