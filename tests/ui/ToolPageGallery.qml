pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI

// The pieces every tool page is built from, one screen per state, for the offscreen test
// and for looking at them: "parts", "idle", "idleCompact", "scanning", "scanningBelow",
// "scanningCount", "scanningSideBySide", "done", "doneIllustrated", "doneHost" and "results".
Window {
    id: gallery

    property string state: "parts"
    property int starts: 0
    property int secondaryStarts: 0
    property int trailingClicks: 0
    property int footerClicks: 0
    property int stops: 0
    // The route the page host shows in the "host" state: "start" or "results".
    property string route: "start"
    // The phase of the "handover" state: "idle" or "scanning".
    property string phase: "idle"

    // The done pages' inputs.
    property real doneFreedBytes: 2400000000
    property var doneFreeBefore: 48000000000
    property var doneFreeAfter: undefined
    property var doneNote: "Emptied for you"
    property int donePrimaryClicks: 0
    property int doneSecondaryClicks: 0
    // Whether the "doneHost" state still shows its done page.
    property bool doneShown: true

    // What the results widgets asked of the page.
    property int focusRequests: 0
    property int ticks: 0
    property int actions: 0
    property int disabledActions: 0

    width: state === "scanningSideBySide" ? 1100 : state === "idleCompact" ? 900 : 1200
    height: state === "scanningSideBySide" ? 600 : state === "parts" || state === "results" ? 900 : 820
    visible: true
    title: "Tool pages"
    color: LFTheme.lfWindow

    component Caption: Text {
        color: LFTheme.lfTertiaryText
        font.pixelSize: 10
        font.weight: Font.DemiBold
    }

    // A tool's own folder scene: a plain card that shows how far it has dropped.
    Component {
        id: ownScene
        Rectangle {
            id: scene
            property real folderInsideDrop: 0
            objectName: "ownScene"
            radius: 24
            color: LFTheme.lfCard
            border.color: LFTheme.lfHairline
            Text {
                anchors.centerIn: parent
                text: "Own scene, drop " + scene.folderInsideDrop.toFixed(2)
                color: LFTheme.lfSecondaryText
            }
        }
    }

    Component {
        id: parts

        Item {
            Row {
                x: 20
                y: 20
                spacing: 24

                Column {
                    spacing: 10
                    Caption { text: "FOLDER LABELS" }
                    Repeater {
                        model: [
                            { name: "labelFull", title: "System Junk", subtitle: "Caches and logs", value: "2.4 GB", large: true },
                            { name: "labelNoTitle", title: "", subtitle: "Never shown", value: "812 MB", large: true },
                            { name: "labelNoSubtitle", title: "Downloads", subtitle: "", value: "64 KB", large: true },
                            { name: "labelSmall", title: "", subtitle: "", value: "Zero KB", large: false }
                        ]
                        delegate: Rectangle {
                            id: labelCase
                            required property var modelData
                            width: labelCase.modelData.large ? 360 : 240
                            height: labelCase.modelData.large ? 188 : 125
                            radius: 18
                            color: "#C2530B"
                            FolderLabel {
                                objectName: labelCase.modelData.name
                                anchors.fill: parent
                                title: labelCase.modelData.title
                                subtitle: labelCase.modelData.subtitle
                                value: labelCase.modelData.value
                                isLarge: labelCase.modelData.large
                                color: "white"
                            }
                        }
                    }
                }

                Column {
                    spacing: 10
                    Caption { text: "FOLDER DRAWINGS" }
                    ToolFolderDrawing {
                        objectName: "drawingStandard"
                        width: 360
                        height: 330
                        color: "blue"
                        papers: 3
                        title: "Large Files"
                        subtitle: "Over 100 MB"
                        value: "12.6 GB"
                    }
                    ToolFolderDrawing {
                        objectName: "drawingOwn"
                        width: 180
                        height: 165
                        illustration: ownScene
                        color: "green"
                        papers: 5
                        isFilling: true
                        title: "Hidden"
                        value: "Hidden"
                        folderInsideDrop: 0.4
                    }
                }

                Column {
                    spacing: 14
                    width: 360
                    Caption { text: "HEADER" }
                    ToolHeader {
                        objectName: "header"
                        width: 360
                        title: "Large and Old Files, sorted by the space they take on this disk"
                        subtitle: "Files you have not opened in a long while, from every folder you allowed, largest first"
                        trailing: Component {
                            LFSecondaryButton { text: "Rescan" }
                        }
                    }
                    Caption { text: "PROGRESS" }
                    ProgressBar {
                        objectName: "barIndeterminate"
                        width: 360
                        height: 6
                        color: "teal"
                    }
                    ProgressBar {
                        objectName: "barZero"
                        width: 360
                        height: 6
                        fraction: 0
                        color: "purple"
                    }
                    ProgressBar {
                        objectName: "barHalf"
                        width: 360
                        height: 6
                        fraction: 0.5
                        color: "orange"
                    }
                    ProgressBar {
                        objectName: "barSteps"
                        width: 360
                        height: 6
                        color: "blue"
                    }
                    Row {
                        spacing: 10
                        PulsingDot {
                            objectName: "dot"
                            anchors.verticalCenter: parent.verticalCenter
                            color: "#C2402B"
                        }
                        Text {
                            text: "Pulsing"
                            color: LFTheme.lfSecondaryText
                        }
                    }
                    Caption { text: "RIPPLE" }
                    Ripple {
                        objectName: "ripple"
                        width: 200
                        height: 200
                        color: "pink"
                    }
                }
            }
        }
    }

    Component {
        id: idle

        ToolIdlePage {
            objectName: "idlePage"
            name: "System Junk"
            trailing: Component {
                LFSecondaryButton {
                    objectName: "trailingButton"
                    text: "Scan Folder…"
                    onClicked: gallery.trailingClicks += 1
                }
            }
            footer: Component {
                LFSecondaryButton {
                    objectName: "footerButton"
                    text: "What is junk?"
                    onClicked: gallery.footerClicks += 1
                }
            }
            isHeroDisabled: gallery.state === "idleDisabled"
            hero: ToolIdleHero {
                objectName: "idleHero"
                color: "orange"
                folderTitle: "System Junk"
                folderSubtitle: "Caches, logs, leftovers"
                headline: "Clear out the junk"
                accentWord: "junk"
                message: "Caches, logs and leftovers pile up as you use your Mac. Corvane finds what is safe to remove and explains each find."
                promises: ["Only what is safe to remove", "Everything explained before it goes", "Nothing removed until you say so"]
                actionTitle: "Scan"
                action: () => gallery.starts += 1
                secondaryTitle: "Choose Folders"
                secondaryAction: () => gallery.secondaryStarts += 1
                folderValue: "Ready"
                // The page's name replaces this one.
                name: "Junk"
            }
        }
    }

    Component {
        id: idleCompact

        ToolIdlePage {
            objectName: "idlePage"
            name: "Developer Files"
            hero: ToolIdleHero {
                objectName: "idleHero"
                color: "purple"
                folderTitle: "Developer"
                folderSubtitle: "Build products"
                headline: "builds pile up, builds pile up"
                accentWord: "builds"
                message: "Derived data, archives and simulators."
                promises: []
                actionTitle: "Scan"
                action: () => gallery.starts += 1
                secondaryTitle: "Without action"
                folderValue: "—"
                illustration: ownScene
            }
        }
    }

    Component {
        id: scanning

        ToolScanningHero {
            objectName: "scanningHero"
            color: "orange"
            folderTitle: "System Junk"
            folderSubtitle: "Caches, logs, leftovers"
            foundBytes: gallery.state === "scanningStart" ? 0 : 1834000000
            detail: "412 items in 38 folders"
            fraction: 0.42
            currentLocation: "/home/user/.cache/thumbnails/large/8f0c3d1b2a4e5f6071829304a5b6c7d8.png"
            statusTitle: "Scanning"
            holdsStartText: true
            stopTitle: "Stop"
            stop: () => gallery.stops += 1
        }
    }

    Component {
        id: scanningBelow

        ToolScanningHero {
            objectName: "scanningHero"
            color: "teal"
            folderTitle: "Duplicates"
            folderSubtitle: "Same content, twice"
            foundBytes: 0
            detail: "Reading file sizes"
            currentLocation: "/home/user/Pictures"
            statusTitle: "Reading"
            holdsStartText: false
            stopTitle: "Stop"
            name: "Duplicate Finder"
            stop: () => gallery.stops += 1
            below: Component {
                Rectangle {
                    objectName: "belowContent"
                    implicitWidth: 500
                    implicitHeight: 60
                    radius: 12
                    color: LFTheme.lfCard
                    border.color: LFTheme.lfHairline
                    Text {
                        anchors.centerIn: parent
                        text: "Extra content under the hero"
                        color: LFTheme.lfSecondaryText
                    }
                }
            }
        }
    }

    Component {
        id: scanningCount

        ToolScanningHero {
            objectName: "scanningHero"
            color: "green"
            folderTitle: "Applications"
            folderSubtitle: "Installed apps"
            foundCount: 1234
            detail: "Checking signatures"
            fraction: 0.9
            currentLocation: "/opt/Applications/Sketchpad.app"
            statusTitle: "Counting"
            stopTitle: "Stop"
            stop: () => gallery.stops += 1
            controls: Component {
                Row {
                    spacing: 10
                    LFSecondaryButton { objectName: "pauseButton"; text: "Pause" }
                    LFSecondaryButton { text: "Skip" }
                }
            }
        }
    }

    Component {
        id: scanningSideBySide

        ToolScanningHero {
            objectName: "scanningHero"
            color: "amber"
            folderTitle: "Similar Photos"
            folderSubtitle: "Near twins"
            detail: "Comparing pictures"
            currentLocation: "/home/user/Pictures/2023/holiday"
            statusTitle: "Comparing"
            stopTitle: "Stop"
            stop: () => gallery.stops += 1
        }
    }

    Component {
        id: host

        LFPageChange {
            objectName: "pageHost"
            route: gallery.route
            pageFor: route => route === "start" ? startRoute : resultsRoute

            Component {
                id: startRoute
                Item {
                    ToolIdlePage {
                        objectName: "hostedIdlePage"
                        anchors.fill: parent
                        name: "Large Files"
                        footer: Component {
                            Text { text: "Footer"; color: LFTheme.lfSecondaryText }
                        }
                        hero: ToolIdleHero {
                            color: "blue"
                            folderTitle: "Large Files"
                            headline: "Find the big ones"
                            accentWord: "big"
                            message: "Files over 100 MB."
                            promises: ["Largest first"]
                            actionTitle: "Scan"
                            folderValue: "Ready"
                        }
                    }
                }
            }
            Component {
                id: resultsRoute
                Item {
                    ToolHeader {
                        x: 40
                        y: 26
                        width: parent.width - 80
                        title: "Large Files"
                        subtitle: "12 files"
                    }
                }
            }
        }
    }

    Component {
        id: handover

        LFPhaseTransition {
            objectName: "phases"
            phase: gallery.phase
            page: Component {
                Item {
                    id: phasePage
                    property string phase
                    ComponentInstance {
                        anchors.fill: parent
                        component: phasePage.phase === "idle" ? idle : scanningSideBySide
                    }
                }
            }
        }
    }


    Component {
        id: done

        ToolDoneView {
            objectName: "donePage"
            color: "orange"
            freedBytes: gallery.doneFreedBytes
            detail: "freed from caches and logs"
            note: gallery.doneNote
            freeBefore: gallery.doneFreeBefore
            freeAfter: gallery.doneFreeAfter
            primaryTitle: "Done"
            primaryAction: () => gallery.donePrimaryClicks += 1
            secondaryTitle: "Show the Trash"
            secondaryAction: () => gallery.doneSecondaryClicks += 1
        }
    }

    Component {
        id: doneIllustrated

        ToolDoneView {
            objectName: "donePage"
            color: "blue"
            freedBytes: gallery.doneFreedBytes
            detail: "of build products"
            // Never shown over a tool's own scene.
            note: gallery.doneNote
            freeBefore: gallery.doneFreeBefore
            freeAfter: gallery.doneFreeAfter
            primaryTitle: "Back to results"
            primaryAction: () => gallery.donePrimaryClicks += 1
            // A title without its action: no second button.
            secondaryTitle: "Never shown"
            illustration: ownScene
            footer: Component {
                Text {
                    objectName: "doneFooterText"
                    text: "Moved to the Trash: put them back from there."
                    color: LFTheme.lfSecondaryText
                }
            }
            freeSpaceAccessory: Component {
                LFSecondaryButton {
                    objectName: "doneAccessoryButton"
                    text: "Details"
                }
            }
        }
    }

    Component {
        id: doneHost

        // Stands in for the route tabs' screen: it counts the pages inside that ask to hide them.
        Item {
            objectName: "routeTabsHost"
            property int routeTabsHiders: 0

            ComponentInstance {
                anchors.fill: parent
                component: gallery.doneShown ? done : null
            }
        }
    }

    Component {
        id: results

        Item {
            Row {
                x: 20
                y: 20
                spacing: 28

                Column {
                    width: 460
                    spacing: 10

                    Caption { text: "LIST" }
                    LFResultsListHeading {
                        objectName: "heading"
                        width: parent.width
                        title: "old Caches"
                    }
                    // The heading's text as capitals written out, in the caption's font.
                    Text {
                        objectName: "capsReference"
                        visible: false
                        text: "OLD CACHES"
                        font.family: LFTheme.monoFamily
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        font.letterSpacing: 1.1
                    }
                    Repeater {
                        model: [
                            { name: "rowFocused", title: "Browser caches", subtitle: "Rebuilt as you browse", size: "1.2 GB", focused: true },
                            { name: "rowPlain", title: "Old logs", subtitle: "Older than 30 days", size: "86 MB", focused: false },
                            { name: "rowLong", title: "A title so long that it cannot possibly fit on one line of this narrow list, not even close",
                              subtitle: "And a subtitle that is also much too long to be shown whole on its single line here", size: "12.34 GB", focused: false }
                        ]
                        delegate: LFResultsListRow {
                            id: resultRow
                            required property var modelData
                            objectName: modelData.name
                            width: 460
                            title: modelData.title
                            subtitle: modelData.subtitle
                            size: modelData.size
                            isFocused: modelData.focused
                            onFocusRequested: gallery.focusRequests += 1
                            control: Component {
                                MouseArea {
                                    objectName: "tickControl"
                                    implicitWidth: 18
                                    implicitHeight: 18
                                    onClicked: gallery.ticks += 1
                                    LFCheckbox { anchors.fill: parent; checkState: LFCheckbox.On }
                                }
                            }
                            icon: Component {
                                LFFileIcon {
                                    implicitWidth: 26
                                    implicitHeight: 32
                                    fileExtension: "log"
                                }
                            }
                            LFResultsRowRule { objectName: "rowRule" }
                        }
                    }
                    Caption { text: "DETAIL" }
                    LFResultsDetailHeader {
                        objectName: "detailHeader"
                        width: parent.width
                        title: "Browser caches"
                        explanation: "Pages and pictures your browsers keep to open sites faster. They are fetched again when needed, so nothing you made is lost. Sites you visit often open a little slower the first time after a clean, and then as fast as before. The browsers build them up again over a few days of use. A fifth line that is never shown."
                        primary: "1.2 GB"
                        secondary: "3,412 files"
                        icon: Component {
                            LFFileIcon {
                                implicitWidth: 36
                                implicitHeight: 44
                                fileExtension: "zip"
                            }
                        }
                    }
                    Caption { text: "ACTION BARS" }
                    LFResultsActionBar {
                        objectName: "actionBar"
                        width: parent.width
                        selection: "<b>3.4 GB</b> selected"
                        detail: "12 items in 4 groups"
                        buttonTitle: "Clean"
                        action: () => gallery.actions += 1
                    }
                    LFResultsActionBar {
                        objectName: "actionBarDisabled"
                        width: parent.width
                        selection: "Nothing selected"
                        detail: "Tick what should go"
                        buttonTitle: "Clean"
                        isDisabled: true
                        action: () => gallery.disabledActions += 1
                    }
                }

                Column {
                    width: 480
                    spacing: 12

                    Caption { text: "FOUND" }
                    Row {
                        spacing: 20
                        LFResultsFound {
                            objectName: "foundPlain"
                            bytes: 3400000000
                            caption: "in 12 places"
                        }
                        LFResultsFound {
                            objectName: "foundNoted"
                            bytes: 3400000000
                            caption: "in 12 places"
                            note: "Most of it is caches"
                        }
                    }
                    Item { width: 1; height: 30 }
                    Caption { text: "SIZE FIGURES" }
                    Row {
                        spacing: 24
                        LFSizeFigure {
                            objectName: "figureTinted"
                            bytes: 1230000000
                            color: "#3470E4"
                        }
                        LFSizeFigure {
                            objectName: "figureZero"
                            bytes: 0
                        }
                    }
                    Caption { text: "TAGS AND SAFETY" }
                    Row {
                        spacing: 10
                        LFResultsTag {
                            objectName: "tag"
                            title: "Quits Safari"
                            ink: "#8E3A07"
                            fill: "#FBE9DC"
                        }
                        LFSafetyLabel { objectName: "safetyRebuilds"; kind: LFSafety.Rebuilds }
                        LFSafetyLabel { objectName: "safetyLookFirst"; kind: LFSafety.LookFirst }
                        LFSafetyLabel { objectName: "safetyLookOnly"; kind: LFSafety.LookOnly }
                        LFSafetyLabel { objectName: "safetyGone"; kind: LFSafety.Gone }
                    }
                    Caption { text: "BREAKDOWN" }
                    LFBreakdownBar {
                        objectName: "breakdownFull"
                        width: 104
                        total: 10
                        LFBreakdownPart { label: "Ticked"; bytes: 6; color: LFTheme.lfBreakdownTicked }
                        LFBreakdownPart { label: "Apps are open"; bytes: 2; color: LFTheme.lfBreakdownOpen }
                        LFBreakdownPart { label: "Your call"; bytes: 2; color: LFTheme.lfBreakdownYourCall }
                        LFBreakdownPart { label: "Look only"; bytes: 0; color: LFTheme.lfBreakdownLookOnly }
                    }
                    LFBreakdownBar {
                        objectName: "breakdownOver"
                        width: 104
                        total: 5
                        LFBreakdownPart { label: "Ticked"; bytes: 6; color: LFTheme.lfBreakdownTicked }
                        LFBreakdownPart { label: "Apps are open"; bytes: 2; color: LFTheme.lfBreakdownOpen }
                        LFBreakdownPart { label: "Your call"; bytes: 2; color: LFTheme.lfBreakdownYourCall }
                    }
                    LFBreakdownBar {
                        objectName: "breakdownEmpty"
                        width: 104
                        total: 10
                        LFBreakdownPart { label: "Ticked"; bytes: 0; color: LFTheme.lfBreakdownTicked }
                        LFBreakdownPart { label: "Look only"; bytes: -4; color: LFTheme.lfBreakdownLookOnly }
                    }
                    LFBreakdownBar {
                        objectName: "breakdownWide"
                        width: 460
                        total: 14200000000
                        LFBreakdownPart { label: "Ticked"; bytes: 8100000000; color: LFTheme.lfBreakdownTicked }
                        LFBreakdownPart { label: "Tool is open"; bytes: 1; color: LFTheme.lfBreakdownOpen }
                        LFBreakdownPart { label: "Your call"; bytes: 3300000000; color: LFTheme.lfBreakdownYourCall }
                        LFBreakdownPart { label: "Look only"; bytes: 2800000000; color: LFTheme.lfBreakdownLookOnly }
                    }
                }
            }
        }
    }

    ComponentInstance {
        anchors.fill: parent
        component: gallery.state === "parts" ? parts
                 : gallery.state === "idle" || gallery.state === "idleDisabled" ? idle
                 : gallery.state === "idleCompact" ? idleCompact
                 : gallery.state === "scanning" || gallery.state === "scanningStart" ? scanning
                 : gallery.state === "scanningBelow" ? scanningBelow
                 : gallery.state === "scanningCount" ? scanningCount
                 : gallery.state === "scanningSideBySide" ? scanningSideBySide
                 : gallery.state === "host" ? host
                 : gallery.state === "handover" ? handover
                 : gallery.state === "done" ? done
                 : gallery.state === "doneIllustrated" ? doneIllustrated
                 : gallery.state === "doneHost" ? doneHost
                 : gallery.state === "results" ? results
                 : null
    }
}
