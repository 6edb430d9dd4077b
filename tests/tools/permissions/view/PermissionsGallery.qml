pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Permissions

// The App Permissions pieces on their own: tiles, rows, glyphs and the tag, or the folder in a
// phase, at 500 × 480 (k = 2).
Window {
    id: host

    property string state: "tiles"
    property string phase: "idle"
    property int takenBackCount: 0
    property var idleTag: undefined
    property int toggles: 0
    property int chosen: 0
    property string revealed

    width: 900
    height: 700
    visible: true
    color: LFTheme.lfWindow

    Column {
        visible: host.state === "tiles"
        x: 20
        y: 20
        spacing: 16

        Row {
            spacing: 12

            PermissionTile {
                objectName: "tileEmpty"
                width: 170
                kind: "photos"
                title: "Photos"
                symbolName: "photo.fill"
                count: 0
                statusWord: "No apps"
                accessibilityLabel: "Photos, 0 apps"
                onClicked: host.chosen += 1
            }
            PermissionTile {
                objectName: "tileChosen"
                width: 170
                kind: "camera"
                title: "Camera"
                symbolName: "video.fill"
                isSensitive: true
                isSelected: true
                count: 7
                statusWord: "Sensitive"
                accessibilityLabel: "Camera, 7 apps"
                icons: [{ id: "a", applicationURL: "", bundleIdentifier: "" },
                        { id: "b", applicationURL: "", bundleIdentifier: "" },
                        { id: "c", applicationURL: "", bundleIdentifier: "" },
                        { id: "d", applicationURL: "", bundleIdentifier: "" }]
            }
            PermissionTile {
                objectName: "tileOrdinary"
                width: 170
                kind: "automation"
                title: "Automation"
                symbolName: "gearshape.2"
                count: 1
                statusWord: "Allowed"
                accessibilityLabel: "Automation, 1 app"
                icons: [{ id: "a", applicationURL: "", bundleIdentifier: "" }]
            }
        }
        Row {
            spacing: 12

            PermissionGlyph { objectName: "glyphSensitive"; symbolName: "mic.fill"; isSensitive: true; size: 42 }
            PermissionGlyph { objectName: "glyphOrdinary"; symbolName: "network"; size: 42 }
            PermissionGlyph { objectName: "glyphAccessibility"; symbolName: "accessibility"; size: 42 }
            PermissionGlyph { objectName: "glyphDesktop"; symbolName: "desktopcomputer"; size: 42 }
            SensitiveTag { objectName: "sensitiveTag" }
        }
        Column {
            width: 336

            PermissionAppRow {
                objectName: "rowResettable"
                width: parent.width
                recordID: "camera|0|us.zoom.xos"
                displayName: "Zoom"
                subtitle: "App not found \u00B7 limited access"
                tooltip: "us.zoom.xos"
                sinceText: "Since Mar 2024"
                canReset: true
                isSelected: true
                applicationPath: "/Applications/Zoom.app"
                applicationURL: "file:///Applications/Zoom.app"
                onToggled: host.toggles += 1
                onRevealRequested: path => host.revealed = path
            }
            PermissionAppRow {
                objectName: "rowPath"
                width: parent.width
                recordID: "camera|1|/usr/local/bin/tool"
                displayName: "tool"
                subtitle: "App not found"
                tooltip: "This entry isn\u2019t tied to an app Corvane can reset. Change it in System Settings \u203A Privacy & Security."
                canReset: false
                onToggled: host.toggles += 1
            }
            PermissionAppRow {
                objectName: "rowDisabled"
                width: parent.width
                recordID: "camera|0|com.b"
                displayName: "B"
                subtitle: "com.b"
                tooltip: "com.b"
                canReset: true
                isDisabled: true
                onToggled: host.toggles += 1
            }
        }
    }

    AccessKeyFolder {
        objectName: "folder"
        visible: host.state === "folder"
        width: 500
        height: 480
        phase: host.phase === "done" ? AccessKeyFolder.Done
             : host.phase === "reading" ? AccessKeyFolder.Reading : AccessKeyFolder.Idle
        takenBackCount: host.takenBackCount
        idleTag: host.idleTag
    }
}
