import QtQuick
import Corvane.UI
import Corvane.Settings

// "Look": light, dark, or the desktop's own look, stored under "appearance".
SettingsRow {
    id: root

    // The application's UserDefaults.
    required property QtObject defaults

    title: "Look"
    combinesForAccessibility: false

    AppearanceRowModel {
        id: look
        objectName: "appearanceRowModel"
        defaults: root.defaults
    }

    LookSwitch {
        anchors.verticalCenter: parent.verticalCenter
        options: look.options
        selection: look.appearance
        onChosen: (value) => look.choose(value)
    }
}
