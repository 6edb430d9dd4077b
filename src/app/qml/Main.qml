pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import Corvane.UI
import Corvane.App

// The main window: no title bar (the content draws its own buttons and drag area), never
// smaller than the minimum worked out from the screen, and the application's commands as
// shortcuts that work from any page.
Window {
    id: window

    required property AppContext context

    objectName: "mainWindow"
    title: "Corvane"
    flags: Qt.Window | Qt.FramelessWindowHint
    color: LFTheme.lfWindow
    minimumWidth: context.mainWindowMinimumSize.width
    minimumHeight: context.mainWindowMinimumSize.height
    // The default height is below the minimum on most screens; the minimum wins.
    width: minimumWidth
    height: Math.max(context.mainWindowDefaultHeight, minimumHeight)
    visible: true

    onVisibleChanged: if (visible) context.mainWindowShown(window)
    // Hiding or minimising counts as the application being hidden for idle motion.
    onVisibilityChanged: context.mainWindowVisibilityChanged()

    RootView {
        objectName: "rootView"
        anchors.fill: parent
        context: window.context
        window: window
        hasCompletedOnboarding: window.context.hasCompletedOnboarding
        onHasCompletedOnboardingRequested: value => window.context.hasCompletedOnboarding = value
        isFolded: window.context.sidebarFolded
        onFoldRequested: window.context.toggleSidebarFolded()
    }

    WindowResizeEdges {
        window: window
    }

    Instantiator {
        model: window.context.appModel.navigationCommands
        delegate: Shortcut {
            required property string shortcut
            required property int index
            sequence: shortcut
            context: Qt.ApplicationShortcut
            onActivated: window.context.appModel.runNavigationCommand(index)
        }
    }
    Shortcut {
        sequence: window.context.foldSidebarShortcut
        context: Qt.ApplicationShortcut
        onActivated: window.context.toggleSidebarFolded()
    }
    Shortcut {
        sequence: "Ctrl+,"
        context: Qt.ApplicationShortcut
        onActivated: window.context.openSettings()
    }
    Shortcut {
        sequence: StandardKey.Quit
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }

    // The dialogs the view models ask for through their pickers.
    ScanRootFolderPicker {
        picker: window.context.scanRootFolderPicker
    }
    ApplicationPicker {
        picker: window.context.applicationPicker
    }

    SettingsWindow {
        id: settingsWindow
        context: window.context
    }
    Connections {
        target: window.context
        function onSettingsWindowRequested() {
            settingsWindow.show()
            settingsWindow.raise()
            settingsWindow.requestActivate()
        }
    }
}
