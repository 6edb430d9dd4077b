import QtQuick
import QtQuick.Controls
import Corvane.UI

// "Check for updates on its own": where the self-update stands, the action that fits it, and the
// switch for automatic checks.
SettingsRow {
    id: root

    // The UpdateSettingsRowModel of the application.
    required property QtObject model

    title: root.model.title
    detail: root.model.detail
    combinesForAccessibility: false

    SettingsClearButton {
        objectName: "updateControlButton"
        anchors.verticalCenter: parent.verticalCenter
        // Only the progress indicator has no title: a small spinner takes the button's place.
        visible: root.model.controlTitle.length > 0
        text: root.model.controlTitle
        enabled: root.model.controlEnabled
        onClicked: root.model.activateControl()
    }
    BusyIndicator {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.model.controlTitle.length === 0
        running: visible
        implicitWidth: 18
        implicitHeight: 18
    }
    SettingsSwitch {
        objectName: "automaticUpdatesSwitch"
        anchors.verticalCenter: parent.verticalCenter
        checked: root.model.checksAutomatically
        onToggled: root.model.checksAutomatically = checked
        Accessible.name: root.model.title
    }
}
