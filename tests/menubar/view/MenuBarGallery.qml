import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.MenuBar

// One popover piece, chosen by the test, in a column as wide as the popover's. Routes opened
// and the week's back and show calls are recorded in calls ("open:tuneUp", "back").
Window {
    id: gallery

    property string state: "tiles"
    property var calls: []
    property real columnWidth: 356
    // Tiles.
    property var tag: null
    property string tagText: ""
    property real usedBytes: 0
    property real totalBytes: 0
    property bool hasReading: true
    property string cpuCaption: "Working"
    property real download: 0
    property real upload: 0
    property int percent: 75
    property bool isOnPower: false
    // The camera row.
    property QtObject stats: null
    // The footer.
    property real cleared: 0
    property bool hasSnapshot: false
    property real availableBytes: 0
    // The week.
    property var change: null
    property bool loaded: false
    property date now: new Date()

    function record(call) {
        calls = calls.concat([call])
    }

    width: columnWidth + 28
    height: 760
    visible: true
    color: LFTheme.lfWindow

    Loader {
        x: 14
        y: 14
        width: gallery.columnWidth
        focus: true
        sourceComponent: gallery.state === "tiles" ? tiles
                       : gallery.state === "keepAwake" ? keepAwake
                       : gallery.state === "footer" ? footer
                       : gallery.state === "weekCard" ? weekCard
                       : gallery.state === "weekView" ? weekView : null
    }

    Component {
        id: tiles

        Grid {
            columns: 2
            spacing: 8

            MenuBarTile {
                objectName: "cpuTile"
                width: 174
                title: "CPU"
                systemImage: "cpu"
                color: "blue"
                tag: gallery.tagText.length > 0 ? ({ text: gallery.tagText, tint: "#ECECE8", ink: "#4A4A50" }) : null
                MenuBarCpuContent { cpuPercent: gallery.hasReading ? 37.5 : undefined; caption: gallery.cpuCaption }
            }
            MenuBarTile {
                objectName: "memoryTile"
                width: 174
                title: "Memory"
                systemImage: "memorychip"
                color: "purple"
                MenuBarMemoryContent {
                    hasReading: gallery.hasReading
                    usedBytes: gallery.usedBytes
                    totalBytes: gallery.totalBytes
                    leaderName: "Safari"
                    open: route => gallery.record("open:" + route)
                }
            }
            MenuBarTile {
                objectName: "diskTile"
                width: 174
                title: "Disk"
                systemImage: "internaldrive"
                color: "graphite"
                MenuBarDiskContent {
                    hasSnapshot: gallery.hasSnapshot
                    availableBytes: gallery.availableBytes
                    totalBytes: 500000000000
                    open: route => gallery.record("open:" + route)
                }
            }
            MenuBarTile {
                objectName: "networkTile"
                width: 174
                title: "Network"
                systemImage: "wifi"
                color: "teal"
                tag: ({ text: "Wi-Fi", tint: "#ECECE8", ink: "#4A4A50" })
                MenuBarNetworkContent {
                    hasReading: gallery.hasReading
                    downloadBytesPerSecond: gallery.download
                    uploadBytesPerSecond: gallery.upload
                    open: route => gallery.record("open:" + route)
                }
            }
            MenuBarTile {
                objectName: "batteryTile"
                width: 174
                title: "Battery"
                systemImage: "battery.75percent"
                color: "orange"
                MenuBarBatteryContent { percent: gallery.percent; isOnPower: gallery.isOnPower; minutesLeft: 61 }
            }
            MenuBarTile {
                objectName: "powerTile"
                width: 174
                title: "Power"
                systemImage: "powerplug"
                color: "orange"
                MenuBarPowerContent {}
            }
            MenuBarTile {
                objectName: "gpuTile"
                width: 174
                title: "GPU"
                systemImage: "display"
                color: "graphite"
                MenuBarGpuContent { hasReading: gallery.hasReading }
            }
        }
    }

    Component {
        id: keepAwake

        MenuBarKeepAwakeRow {
            cameraInUse: true
            text: "Camera in use"
            isKeepingAwake: gallery.stats ? gallery.stats.isKeepingAwake : false
            setKeepAwake: on => gallery.stats.setKeepAwake(on)
        }
    }

    Component {
        id: footer

        MenuBarFooter {
            clearedThisMonth: gallery.cleared
            hasSnapshot: gallery.hasSnapshot
            availableBytes: gallery.availableBytes
            open: route => gallery.record("open:" + route)
        }
    }

    Component {
        id: weekCard

        MenuBarWeekCard {
            change: gallery.change
            loaded: gallery.loaded
            now: gallery.now
            open: route => gallery.record("open:" + route)
            showWeek: () => gallery.record("showWeek")
        }
    }

    Component {
        id: weekView

        MenuBarWeekView {
            change: gallery.change
            now: gallery.now
            back: () => gallery.record("back")
            open: route => gallery.record("open:" + route)
        }
    }
}
