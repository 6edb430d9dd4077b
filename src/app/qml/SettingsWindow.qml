import QtQuick
import Corvane.UI
import Corvane.Settings
import Corvane.App

// The Settings window: one fixed size, following the chosen appearance like every view.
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

    SettingsView {
        anchors.fill: parent
        defaults: window.context.defaults
        updateRow: window.context.updateSettingsRow
        version: window.context.version
    }
}
