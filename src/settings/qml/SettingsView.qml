import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Settings

// The Settings window's content, also the settings page of the main window: a "Settings" header
// over cards of rows in a scrolling column at most 720 wide.
Item {
    id: root

    // The application's UserDefaults.
    required property QtObject defaults
    // The UpdateSettingsRowModel of the application.
    required property QtObject updateRow
    property string version: ""

    LFPageBackground {
        anchors.fill: parent
    }

    StoredBool {
        id: showMenuBarUtility
        defaults: root.defaults
        key: "settings.showMenuBarUtility"
        defaultValue: true
    }
    StoredBool {
        id: playSounds
        defaults: root.defaults
        key: "settings.playSounds"
        defaultValue: true
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Column {
            id: column
            width: Math.min(scroller.availableWidth - 80, 640)
            x: (scroller.availableWidth - width) / 2
            topPadding: 26
            bottomPadding: 30
            spacing: 22

            Text {
                leftPadding: 4
                text: "Settings"
                color: LFTheme.lfPrimaryText
                font.pixelSize: 20
                font.weight: Font.DemiBold
                font.letterSpacing: -0.3
                Accessible.role: Accessible.Heading
            }

            SettingsCard {
                width: column.width
                title: "Everyday"

                SettingsRow {
                    title: "Show Corvane in the menu bar"
                    detail: "Free space and a quick scan without opening the window."
                    SettingsSwitch {
                        objectName: "showMenuBarUtilitySwitch"
                        checked: showMenuBarUtility.value
                        onToggled: showMenuBarUtility.value = checked
                        Accessible.name: "Show Corvane in the menu bar"
                    }
                }
                SettingsDivider {}
                SettingsRow {
                    title: "Play sounds"
                    detail: "A soft note when a scan or a clean-up ends."
                    SettingsSwitch {
                        objectName: "playSoundsSwitch"
                        checked: playSounds.value
                        onToggled: playSounds.value = checked
                        Accessible.name: "Play sounds"
                    }
                }
            }

            SettingsCard {
                width: column.width
                title: "About"

                SettingsRow {
                    title: "Corvane " + (root.version.length > 0 ? root.version : "Development")
                    detail: "Nothing leaves your Mac. No analytics, no account."
                }
                SettingsDivider {} SupportSettingsRow { defaults: root.defaults }
                SettingsDivider {}
                UpdateSettingsRow {
                    model: root.updateRow
                }
            }
        }
    }
}
