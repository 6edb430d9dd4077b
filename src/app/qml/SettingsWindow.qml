import QtQuick
import Corvane.UI
import Corvane.Settings
import Corvane.App

// The Settings window: one fixed size, following the chosen appearance like every view. Each
// opening builds its content anew, so what it measures is measured again.
Window {
    id: window

    required property AppContext context

    objectName: "settingsWindow"
    title: "Settings"
    flags: Qt.Dialog | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
    width: context.settingsWindowSize.width
    height: context.settingsWindowSize.height
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: LFTheme.lfWindow

    // The keyboard's outline, and Return, for the window's switches and buttons.
    LFKeyboardFocus {}

    // Closed from the keyboard as from its title bar.
    Shortcut {
        sequences: [StandardKey.Close]
        context: Qt.WindowShortcut
        onActivated: window.close()
    }

    Loader {
        anchors.fill: parent
        active: window.visible
        sourceComponent: SettingsView {
            objectName: "settingsView"
            environment: window.context.settingsEnvironment
            updateRow: window.context.updateSettingsRow
        }
    }
}
