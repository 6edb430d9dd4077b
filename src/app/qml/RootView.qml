import QtQuick
import Corvane.UI
import Corvane.Settings
import Corvane.App

// The whole content of the main window: the sidebar column beside the page of the selected
// route. Nothing chosen yet shows Smart Scan.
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

        Loader {
            anchors.fill: parent
            sourceComponent: root.shownRoute === "settings" ? settingsPage : routePage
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
