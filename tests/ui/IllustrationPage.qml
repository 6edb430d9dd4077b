pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI

// Every folder illustration and moving piece of the design system in one of three
// states, for the offscreen rendering test and for looking at them.
Window {
    id: page

    // "idle", "working" or "done".
    property string state: "idle"
    property var ticked: ["b"]
    property int selectAllCount: 0

    readonly property bool working: state === "working"
    readonly property bool done: state === "done"

    width: 1100
    height: 900
    visible: true
    title: "Illustrations"
    color: LFTheme.lfWindow

    // A tool's folder scene on the standard folder.
    component Scene: Item {
        id: scene

        property real k: 1
        property real folderInsideDrop: page.working ? 0.5 : 0
        property bool folderTagHidden: page.working

        StandardLivingFolder {
            x: 1 * scene.k
            y: scene.height - height - 20 * scene.k
            k: scene.k
            palette: LFFolderArt.livingPalette("blue", LFTheme.dark, LFTheme.desk)
            glowOpacity: 0.55
            frontLean: 14
            drop: scene.folderInsideDrop
            inner: Component {
                Item {
                    id: inside
                    property real k: 1
                    FolderPaper {
                        x: 40 * inside.k
                        y: 20 * inside.k
                        k: inside.k
                        paperWidth: 110
                        paperHeight: 120
                        rotation: -6
                        Column {
                            spacing: 6
                            Repeater {
                                model: [0.9, 0.6, 0.75]
                                delegate: Rectangle {
                                    required property real modelData
                                    width: modelData * 90 * inside.k
                                    height: 5 * inside.k
                                    radius: height / 2
                                    color: "#E6E6E1"
                                }
                            }
                        }
                    }
                    FolderPaper {
                        x: 110 * inside.k
                        y: 34 * inside.k
                        k: inside.k
                        paperWidth: 100
                        paperHeight: 110
                        rotation: 5
                    }
                }
            }
            front: Component {
                Item {
                    id: face
                    property real k: 1
                    FolderFace {
                        objectName: "face"
                        anchors.centerIn: parent
                        k: face.k
                        mood: page.done ? "happy" : page.working ? "awake" : "asleep"
                        eyeGap: 16
                        color: "white"
                    }
                    FolderVivuvar {
                        x: 190 * face.k
                        y: 14 * face.k
                        k: face.k
                        size: 13
                        delay: 0.5
                        color: Qt.rgba(1, 1, 1, 0.9)
                    }
                }
            }
            overlay: Component {
                Item {
                    id: over
                    property real k: 1
                    // Clear of the check badge, so the size reads whole.
                    FolderTag {
                        objectName: "tag"
                        x: 128 * over.k
                        y: 70 * over.k
                        k: over.k
                        text: "2.4 GB"
                        tilt: 4
                        tagHidden: scene.folderTagHidden
                    }
                    FolderDoneCheck {
                        objectName: "doneCheck"
                        x: 200 * over.k
                        y: 60 * over.k
                        k: over.k
                        shown: page.done
                    }
                    StringKnot {
                        x: 36 * over.k
                        y: 150 * over.k
                        k: over.k
                        diameter: 9
                    }
                    StringRing {
                        x: 20 * over.k
                        y: 146 * over.k
                        k: over.k
                        diameter: 16
                        lineWidth: 2.5
                    }
                }
            }
        }
        FolderDoneNote {
            visible: page.done
            x: 140 * scene.k
            y: 6 * scene.k
            k: scene.k
            text: "All tidy. Nothing left to sweep up in here today, really nothing at all."
            tilt: -3
            noteWidth: 150
        }
    }

    component Caption: Text {
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: LFTheme.lfTertiaryText
    }

    Grid {
        x: 20
        y: 20
        columns: 3
        spacing: 24

        Column {
            spacing: 6
            Caption { text: "LIVING FOLDER" }
            LivingFolderCanvas {
                objectName: "canvas"
                width: 340
                height: 260
                base: Qt.size(250, 240)
                scene: Component { Scene {} }
            }
        }

        Column {
            spacing: 6
            Caption { text: "FOLDER VIEW" }
            Row {
                spacing: 16
                LFFolder {
                    objectName: "folderView"
                    width: 180
                    height: 140
                    color: "orange"
                    papers: page.done ? 12 : page.working ? 3 : 2
                    isOpen: page.working
                    isFilling: page.working
                    Text {
                        text: page.done ? "Done" : "Junk"
                        color: "white"
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                }
                LFFolder {
                    width: 120
                    height: 96
                    color: "green"
                    papers: 0
                    isOpen: page.done
                }
            }
        }

        Column {
            spacing: 6
            Caption { text: "STICKY NOTES" }
            Row {
                spacing: 22
                topPadding: 20
                LFStickyNote {
                    objectName: "stickyNote"
                    text: page.done ? "All clean!" : "Scanning caches"
                    tone: "yellow"
                    tilt: 6
                    hasPaperclip: true
                }
                LFStickyNote {
                    text: "Twelve old installers you can let go of"
                    tone: "lavender"
                    tilt: -3
                    noteWidth: 130
                }
            }
        }

        Column {
            spacing: 6
            Caption { text: "ROLLING NUMBERS" }
            RollingNumber {
                objectName: "rollingBytes"
                width: 220
                value: page.done ? 2400000000 : page.working ? 123456789 : 0
                format: "bytes"
                startText: "\u2014"
                fadesStartText: true
                font.pixelSize: 28
                font.weight: Font.DemiBold
            }
            RollingNumber {
                objectName: "rollingCount"
                width: 220
                value: page.done ? 12345 : page.working ? 2.5 : -2.5
                alignment: Qt.AlignRight | Qt.AlignVCenter
                font.pixelSize: 20
            }
        }

        Column {
            spacing: 6
            Caption { text: "PHASES AND PAGES" }
            LFPhaseTransition {
                objectName: "phases"
                width: 300
                height: 200
                phase: page.state
                page: Component {
                    Item {
                        id: phasePage
                        property string phase
                        Text {
                            text: phasePage.phase
                            color: LFTheme.lfSecondaryText
                        }
                        HeroFolderSlot {
                            x: phasePage.phase === "idle" ? 20 : 150
                            y: 20
                            width: phasePage.phase === "working" ? 120 : 180
                            height: width * 330 / 360
                            isScanning: phasePage.phase === "working"
                            drop: phasePage.phase === "working" ? 0.3 : 0
                            folder: Component {
                                LivingFolderCanvas {
                                    id: hero
                                    property real folderInsideDrop: 0
                                    property bool folderTagHidden: false
                                    base: Qt.size(250, 240)
                                    scene: Component {
                                        Scene {
                                            folderInsideDrop: hero.folderInsideDrop
                                            folderTagHidden: hero.folderTagHidden
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            LFPageChange {
                objectName: "pages"
                width: 300
                height: 60
                route: page.state
                page: Component {
                    Item {
                        id: routePage
                        property string route
                        property real pageArrival: 1
                        property real pageDeparture: 0
                        readonly property bool isStartPage: route === "idle"
                        Text {
                            y: LFMotion.staggerOffset(0, routePage.pageArrival, routePage.pageDeparture)
                            opacity: LFMotion.staggerOpacity(0, routePage.pageArrival, routePage.pageDeparture)
                            text: "Page " + routePage.route
                            color: LFTheme.lfPrimaryText
                        }
                    }
                }
            }
        }

        Column {
            spacing: 6
            Caption { text: "DRAG SELECTION" }
            LFDragSelect {
                id: dragSelect
                objectName: "dragSelect"
                width: 300
                height: 120
                selection: page.ticked
                onApply: next => page.ticked = next

                Grid {
                    columns: 3
                    spacing: 10
                    Repeater {
                        model: ["a", "b", "c", "d", "e", "f"]
                        delegate: Rectangle {
                            id: tile
                            required property string modelData
                            objectName: "tile-" + modelData
                            width: 60
                            height: 40
                            radius: 8
                            color: page.ticked.indexOf(modelData) >= 0 ? LFTheme.lfSelected : LFTheme.lfCard
                            border.color: LFTheme.lfHairline
                            LFDragSelectTile {
                                anchors.fill: parent
                                selectArea: dragSelect
                                tileId: tile.modelData
                            }
                        }
                    }
                }
            }
            LFSelectionShortcuts {
                onSelectAll: page.selectAllCount += 1
                onClearSelection: page.ticked = []
            }
            RestartsWithMotion {
                artwork: Component {
                    Row {
                        spacing: 12
                        FolderTag { text: "again"; k: 1 }
                        FolderVivuvar { k: 1; color: LFTheme.lfAccent }
                    }
                }
            }
        }
    }
}
