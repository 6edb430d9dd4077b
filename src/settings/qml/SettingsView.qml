import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Settings

// The Settings window's content, also the settings page of the main window: a "Settings" header
// over the Access, Everyday, Sidebar and About cards in a scrolling column at most 720 wide.
// Each view measures what Corvane remembers afresh when it is made.
Item {
    id: root

    // The application's SettingsEnvironment.
    required property SettingsEnvironment environment
    // The UpdateSettingsRowModel of the application.
    required property QtObject updateRow

    SettingsViewModel {
        id: viewModel
        objectName: "settingsViewModel"
        environment: root.environment
    }

    Component.onCompleted: viewModel.appeared()

    LFPageBackground {
        anchors.fill: parent
    }

    ScrollView {
        id: scroller
        objectName: "settingsScroller"
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        Column {
            id: column
            objectName: "settingsColumn"
            width: Math.min(scroller.availableWidth - 80, 640)
            x: (scroller.availableWidth - width) / 2
            topPadding: 26
            bottomPadding: 30
            spacing: 22

            Text {
                width: column.width
                leftPadding: 4
                text: "Settings"
                color: LFTheme.lfPrimaryText
                font.pixelSize: 20
                font.weight: Font.DemiBold
                font.letterSpacing: -0.3
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            SettingsCard {
                objectName: "accessCard"
                width: column.width
                title: "Access"

                SettingsRow {
                    objectName: "fullDiskAccessRow"
                    title: "Full Disk Access"
                    detail: viewModel.fullDiskAccessDetail

                    SettingsPill {
                        objectName: "fullDiskAccessPill"
                        anchors.verticalCenter: parent.verticalCenter
                        title: viewModel.fullDiskAccessPill
                        good: viewModel.hasFullDiskAccess
                    }
                    SettingsClearButton {
                        objectName: "openSystemSettingsButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Open System Settings"
                        onClicked: viewModel.openFullDiskAccessSettings()
                    }
                }
                SettingsDivider {
                    visible: !viewModel.hasFullDiskAccess
                }
                SettingsRow {
                    objectName: "relaunchRow"
                    visible: !viewModel.hasFullDiskAccess
                    indented: true
                    title: "Already turned it on?"
                    detail: "macOS lets Corvane use it after a restart."

                    SettingsClearButton {
                        objectName: "relaunchButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Quit & Reopen"
                        onClicked: viewModel.relaunch()
                    }
                }
            }

            SettingsCard {
                objectName: "everydayCard"
                width: column.width
                title: "Everyday"

                SettingsRow {
                    title: "Show Corvane in the menu bar"
                    detail: "Free space and a quick scan without opening the window."
                    SettingsSwitch {
                        objectName: "showMenuBarUtilitySwitch"
                        checked: viewModel.showMenuBarUtility
                        onToggled: viewModel.showMenuBarUtility = checked
                        Accessible.name: "Show Corvane in the menu bar"
                    }
                }
                SettingsDivider {}
                SettingsRow {
                    title: "Play sounds"
                    detail: "A soft note when a scan or a clean-up ends."
                    SettingsSwitch {
                        objectName: "playSoundsSwitch"
                        checked: viewModel.playSounds
                        onToggled: viewModel.playSounds = checked
                        Accessible.name: "Play sounds"
                    }
                }
                SettingsDivider {}
                SettingsRow {
                    title: "Show the fuzzle"
                    detail: "The little fuzzle on the free-space card. It naps until you point at it."
                    SettingsSwitch {
                        objectName: "showsFuzzleSwitch"
                        checked: viewModel.showsFuzzle
                        onToggled: viewModel.showsFuzzle = checked
                        Accessible.name: "Show the fuzzle"
                    }
                }
                Item {
                    width: parent.width
                    height: spotlight.implicitHeight + 12

                    FuzzleSpotlight {
                        id: spotlight
                        objectName: "fuzzleSpotlight"
                        width: parent.width
                        enabled: viewModel.fuzzlePickerEnabled
                        opacity: viewModel.fuzzlePickerOpacity
                        style: viewModel.fuzzleStyle
                        size: viewModel.fuzzleSize
                        onStylePicked: (style) => viewModel.fuzzleStyle = style
                        onSizePicked: (size) => viewModel.fuzzleSize = size
                    }
                }
                SettingsDivider {}
                FuzzleAppIconSettings {
                    defaults: root.environment.defaults
                }
                SettingsDivider {}
                SettingsRow {
                    objectName: "nudgeRow"
                    title: "Nudge me when something needs attention"
                    detail: viewModel.nudgeDetail
                    SettingsSwitch {
                        objectName: "nudgesSwitch"
                        checked: viewModel.nudgesEnabled
                        onToggled: viewModel.nudgesEnabled = checked
                        Accessible.name: "Nudge me when something needs attention"
                    }
                }
            }

            SettingsCard {
                objectName: "sidebarCard"
                width: column.width
                title: "Sidebar"

                SettingsRow {
                    objectName: "developerFilesRow"
                    title: "Developer Files"
                    detail: viewModel.developerDetail
                    combinesForAccessibility: false
                    LFSegmentedControl {
                        objectName: "developerFilesChoice"
                        anchors.verticalCenter: parent.verticalCenter
                        options: root.sidebarOptions
                        selection: viewModel.developerChoice
                        onActivated: (value) => viewModel.developerChoice = value
                    }
                }
                SettingsDivider {}
                SettingsRow {
                    objectName: "aiClutterRow"
                    title: "AI Clutter"
                    detail: viewModel.aiDetail
                    combinesForAccessibility: false
                    LFSegmentedControl {
                        objectName: "aiClutterChoice"
                        anchors.verticalCenter: parent.verticalCenter
                        options: root.sidebarOptions
                        selection: viewModel.aiChoice
                        onActivated: (value) => viewModel.aiChoice = value
                    }
                }
            }

            SettingsCard {
                objectName: "aboutCard"
                width: column.width
                title: "About"

                SettingsRow {
                    objectName: "versionRow"
                    title: viewModel.versionTitle
                    detail: "Nothing leaves your Mac. No analytics, no account."
                }
                SettingsDivider {}
                SupportSettingsRow { defaults: root.environment.defaults }
                SettingsDivider {}
                UpdateSettingsRow {
                    model: root.updateRow
                }
                SettingsDivider {}
                SettingsRow {
                    objectName: "rememberedRow"
                    title: "What Corvane remembers"
                    detail: viewModel.rememberedDetail
                    size: viewModel.rememberedSize

                    SettingsClearButton {
                        objectName: "clearRememberedButton"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !viewModel.isWorking
                        text: "Clear"
                        enabled: viewModel.clearEnabled
                        onClicked: viewModel.requestClear()
                    }
                    BusyIndicator {
                        objectName: "rememberedProgress"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: viewModel.isWorking
                        running: visible
                        implicitWidth: 18
                        implicitHeight: 18
                    }
                }
                Text {
                    objectName: "rememberedMessage"
                    width: parent.width
                    visible: viewModel.message.length > 0
                    bottomPadding: 12
                    text: viewModel.message
                    font.pixelSize: 12
                    color: LFTheme.lfSecondaryText
                    wrapMode: Text.Wrap
                }
                SettingsDivider {}
                AppIconRow {
                    defaults: root.environment.defaults
                    home: root.environment.home
                }
                SettingsDivider {}
                AppearanceRow {
                    defaults: root.environment.defaults
                }
                DeskRow {
                    defaults: root.environment.defaults
                }
            }
        }
    }

    readonly property var sidebarOptions: [
        { value: "automatic", title: "Automatic" },
        { value: "show", title: "Always show" },
        { value: "hide", title: "Hide" }
    ]

    LFAlert {
        id: clearAlert
        objectName: "clearRememberedAlert"
        title: "Clear what Corvane remembers?"
        message: "Corvane keeps working, but the next Duplicates, Similar Photos and Space Map scans may take longer while this is rebuilt. Your settings and ignore rules stay."
        confirmTitle: viewModel.clearConfirmationTitle
        cancelTitle: "Cancel"
        onConfirmed: viewModel.confirmClear()
        onClosed: viewModel.cancelClear()
    }
    Connections {
        target: viewModel
        function onConfirmsClearChanged() {
            if (viewModel.confirmsClear)
                clearAlert.open()
        }
    }
}
