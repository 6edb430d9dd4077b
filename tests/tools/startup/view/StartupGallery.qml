import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Startup

// The Startup Items pieces on their own: an app's card and the card of helpers without an app,
// or the power folder in a phase at 500 × 480 (k = 2).
Window {
    id: host

    property string state: "cards"
    property string phase: "idle"
    property int removedCount: 0
    property var idleTag: undefined
    property bool disabled: false
    property var toggled: []
    property string revealed

    width: 900
    height: 700
    visible: true
    color: LFTheme.lfWindow

    Row {
        visible: host.state === "cards"
        x: 20
        y: 40
        spacing: 14

        StartupAppCard {
            objectName: "appCard"
            width: 260
            groupId: "/Applications/Sync.app"
            name: "Sync"
            applicationURL: "file:///Applications/Sync.app"
            subtitle: "3 items"
            isDisabled: host.disabled
            rows: ListModel {
                ListElement {
                    key: "/Applications/Sync.app"; isLoginItem: true; symbol: "power"; title: "Sync"
                    subtitle: "Opens at login"; tooltip: "/Applications/Sync.app"; revealPath: ""; isTicked: true
                    isRemovable: true; notRemovableReason: ""
                    accessibilityLabel: "Sync, Opens at login"; accessibilityValue: "Selected for removal"
                }
                ListElement {
                    key: "/Library/LaunchAgents/com.sync.agent.plist"; isLoginItem: false; symbol: "gearshape"
                    title: "com.sync.agent"; subtitle: "Runs in the background \u00B7 needs your OK"
                    tooltip: "/Library/LaunchAgents/com.sync.agent.plist"
                    revealPath: "/Library/LaunchAgents/com.sync.agent.plist"; isTicked: false
                    isRemovable: true; notRemovableReason: ""
                    accessibilityLabel: "com.sync.agent, Runs in the background \u00B7 needs your OK"
                    accessibilityValue: "Not selected"
                }
            }
            onLoginToggled: key => host.toggled = host.toggled.concat(["login " + key])
            onHelperToggled: key => host.toggled = host.toggled.concat(["helper " + key])
            onRevealRequested: path => host.revealed = path
        }
        StartupAppCard {
            objectName: "unlinkedCard"
            width: 260
            groupId: "startup-unlinked"
            name: "No app found"
            isUnlinked: true
            fallbackSymbol: "questionmark"
            subtitle: "2 helpers still set to run"
            onHelperToggled: key => host.toggled = host.toggled.concat(["helper " + key])
            rows: ListModel {
                ListElement {
                    key: "/Library/LaunchDaemons/org.stray.plist"; isLoginItem: false; symbol: "server.rack"
                    title: "org.stray"; subtitle: "System helper"; tooltip: "/Library/LaunchDaemons/org.stray.plist"
                    revealPath: "/Library/LaunchDaemons/org.stray.plist"; isTicked: false
                    isRemovable: true; notRemovableReason: ""
                    accessibilityLabel: "org.stray, System helper"; accessibilityValue: "Not selected"
                }
                ListElement {
                    key: "/Library/LaunchAgents/org.stray@2.plist"; isLoginItem: false; symbol: "gearshape"
                    title: "org.stray@2"; subtitle: "Runs in the background \u00B7 not removable here"
                    tooltip: "/Library/LaunchAgents/org.stray@2.plist"
                    revealPath: "/Library/LaunchAgents/org.stray@2.plist"; isTicked: false
                    isRemovable: false
                    notRemovableReason: "The maintenance helper doesn\u2019t take a label with \u201C@\u201D in it."
                    accessibilityLabel: "org.stray@2, Runs in the background \u00B7 not removable here"
                    accessibilityValue: "The maintenance helper doesn\u2019t take a label with \u201C@\u201D in it."
                }
            }
        }
    }

    PowerFolder {
        objectName: "folder"
        visible: host.state === "folder"
        x: 20
        y: 20
        width: 500
        height: 480
        phase: host.phase === "done" ? PowerFolder.Done : host.phase === "reading" ? PowerFolder.Reading
                                                                                  : PowerFolder.Idle
        removedCount: host.removedCount
        idleTag: host.idleTag
    }
}
