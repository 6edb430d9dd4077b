pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Updates

// The Updates pieces on their own: three cards side by side, or the folder in a phase at
// 500 × 480 (k = 2).
Window {
    id: host

    property string state: "cards"
    property string phase: "idle"
    property var idleTag: undefined
    property bool isBusy: false
    property int updates: 0
    property string notes: "\u2022 Faster sync\n\n- Fixed a crash\n* New icon"

    width: 1000
    height: 700
    visible: true
    color: LFTheme.lfWindow

    Row {
        visible: host.state === "cards"
        x: 20
        y: 40
        spacing: 16

        UpdateCard {
            objectName: "ownCard"
            width: 300
            candidateID: "/Applications/Sketchpad.app"
            displayName: "Sketchpad"
            bundleIdentifier: "com.example.sketchpad"
            applicationURL: ""
            isOwnUpdater: true
            sourceLine: "Own updater \u00B7 opened in Mar"
            installedVersion: "Unknown"
            availableVersion: "2.0"
            sizeText: "1.5 GB"
            notesSummary: "Faster sync Fixed a crash"
            notesText: host.notes
            notesTitle: "What\u2019s new in 2.0"
            releasedText: "Released June 1, 2025"
            handOffTitle: "Open updater"
            handOffSymbol: ""
            handOffHelp: "Open Sketchpad so its updater can install the new version"
            note: "big one, use Wi\u2011Fi"
            isBusy: host.isBusy
            onUpdate: host.updates += 1
        }
        UpdateCard {
            objectName: "storeCard"
            width: 300
            candidateID: "/Applications/Ledger.app"
            displayName: "Ledger"
            bundleIdentifier: "com.example.ledger"
            applicationURL: ""
            isOwnUpdater: false
            sourceLine: "App Store"
            installedVersion: "1.0"
            availableVersion: "1.1"
            sizeText: ""
            notesSummary: "One line"
            notesText: "One line"
            notesTitle: "What\u2019s new in 1.1"
            releasedText: ""
            handOffTitle: "App Store"
            handOffSymbol: "arrow.up.forward.app"
            handOffHelp: "Update in the App Store"
            note: ""
            isBusy: host.isBusy
        }
        UpdateCard {
            objectName: "markupCard"
            width: 300
            candidateID: "/Applications/Markup.app"
            displayName: "<b>Markup</b>"
            bundleIdentifier: "com.example.markup"
            applicationURL: ""
            isOwnUpdater: true
            sourceLine: "Own updater"
            installedVersion: "<i>1</i>"
            availableVersion: "<img src=https://example.com/v.png>2"
            sizeText: ""
            notesSummary: "<img src=https://example.com/x.png>new"
            notesText: "<img src=https://example.com/x.png>new"
            notesTitle: "What\u2019s new in <img src=https://example.com/v.png>2"
            releasedText: ""
            handOffTitle: "Open updater"
            handOffSymbol: ""
            handOffHelp: "Open <b>Markup</b> so its updater can install the new version"
            note: ""
            isBusy: host.isBusy
        }
    }

    SpinningArrowsFolder {
        objectName: "folder"
        visible: host.state === "folder"
        x: 20
        y: 20
        width: 500
        height: 480
        phase: host.phase === "upToDate" ? SpinningArrowsFolder.UpToDate
             : host.phase === "checking" ? SpinningArrowsFolder.Checking : SpinningArrowsFolder.Idle
        idleTag: host.idleTag
    }
}
