pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI

// The pieces every tool page is built from, one screen per state, for the offscreen test
// and for looking at them: "parts", "idle", "idleCompact", "scanning", "scanningBelow",
// "scanningCount" and "scanningSideBySide".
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

    width: state === "scanningSideBySide" ? 1100 : state === "idleCompact" ? 900 : 1200
    height: state === "scanningSideBySide" ? 600 : state === "parts" ? 900 : 820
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
                            { name: "labelSmall", title: "", subtitle: "", value: "0 bytes", large: false }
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
                 : null
    }
}
