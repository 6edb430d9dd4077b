import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.MenuBar

// The popover's content, 384 wide: the health headline with the machine's facts, the pending
// nudge, the first Mac Health problem, six live tiles, this week's card, the camera row with
// keep-awake, and the footer. The week card slides the column aside for the week view; each
// showing starts on the column again. Everything it shows and does goes through `model`.
Item {
    id: root

    property MenuBarPopoverModel model: null
    // Whether the popover is on screen; going away resets the week view without animation.
    property bool shown: true
    property bool showsWeek: false
    property bool animates: true
    readonly property var weekChange: root.model && root.model.weekRevision >= 0 ? MenuBarViews.popoverWeekChange(root.model) : null
    readonly property real columnWidth: width - 28
    readonly property var slideCurve: [0.2, 0.8, 0.3, 1.0, 1, 1]

    function open(route) {
        root.model.open(route)
    }
    function showWeek() {
        root.animates = true
        root.showsWeek = true
    }
    function back() {
        root.animates = true
        root.showsWeek = false
    }
    // A tag's pill colours by its style, in the order of MenuBarTagText.Style.
    function tagOf(tag) {
        if (!tag || tag.text.length === 0)
            return null
        const tints = [neutralTint.value, goodTint.value, warningTint.value, alertTint.value, alertTint.value]
        const inks = [neutralInk.value, greenInk.value, orangeInk.value, coralInk.value, orangeInk.value]
        return { text: tag.text, tint: tints[tag.style], ink: inks[tag.style] }
    }

    width: 384
    implicitHeight: (root.showsWeek ? weekHolder.implicitHeight : column.implicitHeight) + 28
    clip: true

    onShownChanged: {
        if (!shown) {
            root.animates = false
            root.showsWeek = false
        } else {
            // Each showing starts on the popover itself, not on the control that had the focus
            // when it last went: no key presses a control the keyboard has not shown.
            root.forceActiveFocus()
        }
    }
    // The week view goes with the keyboard focus it had; the column takes it back.
    onShowsWeekChanged: {
        if (!showsWeek)
            root.forceActiveFocus()
    }

    LFColor { id: neutralTint; builder: LFColor.DeskCard; light: "#ECECE8"; dark: "#26262A"; hue: "#4A4A50" }
    LFColor { id: neutralInk; builder: LFColor.DeskTinted; light: "#4A4A50" }
    LFColor { id: goodTint; builder: LFColor.DeskCard; light: "#DDF1E6"; dark: "#20372D"; hue: "#167A47" }
    LFColor { id: warningTint; builder: LFColor.DeskCard; light: "#FBE9DC"; dark: "#422E23"; hue: "#C2530B" }
    LFColor { id: alertTint; builder: LFColor.DeskCard; light: "#FBE6E2"; dark: "#412523"; hue: "#C2402B" }
    LFColor { id: greenInk; builder: LFColor.Folder; folder: "green" }
    LFColor { id: orangeInk; builder: LFColor.Folder; folder: "orange" }
    LFColor { id: coralInk; builder: LFColor.Folder; folder: "coral" }
    LFColor { id: goodLabel; builder: LFColor.Twin; light: "#167A47"; dark: "#96C3AC" }
    LFColor { id: okayLabel; builder: LFColor.Twin; light: "#B87708"; dark: "#E3C27E" }
    LFColor { id: careLabel; builder: LFColor.Twin; light: "#C2402B"; dark: "#E4A9A0" }
    LFColor { id: healthDot; builder: LFColor.DeskTinted; light: "#C2530B" }

    Rectangle {
        anchors.fill: parent
        color: LFTheme.lfWindow
    }

    // The keyboard's outline, and Return, for the popover's buttons.
    LFKeyboardFocus {}

    // The week view takes Escape itself while it is shown; anywhere else it closes the popover.
    Keys.onEscapePressed: event => {
        if (!root.showsWeek && root.model)
            root.model.closePopover()
    }

    Column {
        id: column
        objectName: "popoverColumn"
        x: root.showsWeek ? 14 - root.width : 14
        y: 14
        width: root.columnWidth
        opacity: root.showsWeek ? 0 : 1
        visible: opacity > 0
        spacing: 0

        Behavior on x { enabled: root.animates; NumberAnimation { duration: 320; easing.type: Easing.BezierSpline; easing.bezierCurve: root.slideCurve } }
        Behavior on opacity { enabled: root.animates; NumberAnimation { duration: 320; easing.type: Easing.BezierSpline; easing.bezierCurve: root.slideCurve } }

        // Header.
        RowLayout {
            objectName: "popoverHeader"
            width: parent.width
            spacing: 10

            Column {
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true
                spacing: 4
                Accessible.role: Accessible.StaticText
                Accessible.name: root.model ? root.model.headlineSpoken : ""

                Row {
                    LFText {
                        size: 18
                        weight: Font.Bold
                        color: LFTheme.lfPrimaryText
                        text: "Mac Health: "
                    }
                    LFText {
                        objectName: "healthLabel"
                        size: 18
                        weight: Font.Bold
                        color: !root.model ? goodLabel.value
                             : [goodLabel.value, okayLabel.value, careLabel.value,
                                LFTheme.lfSecondaryText][root.model.healthLabel.tone]
                        text: root.model ? root.model.healthLabel.text : ""
                        Behavior on color { ColorAnimation { duration: 250 } }
                    }
                }
                LFText {
                    objectName: "factsLine"
                    width: parent.width
                    size: 11
                    weight: Font.Medium
                    family: LFTheme.monoFamily
                    color: LFTheme.lfTertiaryText
                    text: root.model ? root.model.factsLine : ""
                    // A long system name takes another line rather than being cut.
                    wrapMode: Text.Wrap
                }
            }
            ZaridFolder {
                Layout.alignment: Qt.AlignVCenter
                k: 0.232
                starScale: 1
                starAngle: 0
            }
            Column {
                Layout.alignment: Qt.AlignVCenter
                spacing: 2

                T.AbstractButton {
                    id: moreButton
                    objectName: "moreButton"
                    width: 22
                    height: 22
                    Accessible.name: "More"
                    // Its right edge under the button's, so it opens inside the popover.
                    onClicked: moreMenu.popup(moreButton, moreButton.width - moreMenu.implicitWidth, moreButton.height)
                    contentItem: LFSymbol {
                        name: "ellipsis"
                        color: LFTheme.lfTertiaryText
                        pointSize: 13
                        weight: Font.DemiBold
                    }
                    MenuBarMoreMenu {
                        id: moreMenu
                        objectName: "moreMenu"
                        hasActivityMonitor: root.model ? root.model.hasActivityMonitor : false
                        onOpenCorvane: root.open("smartScan")
                        onOpenMacHealth: root.open("macHealth")
                        onOpenActivityMonitor: root.model.openActivityMonitor()
                        onQuit: root.model.quit()
                    }
                }
                T.AbstractButton {
                    objectName: "openCorvaneButton"
                    width: 22
                    height: 22
                    Accessible.name: "Open Corvane"
                    onClicked: root.open("smartScan")
                    contentItem: LFSymbol {
                        name: "chevron.right"
                        color: LFTheme.lfTertiaryText
                        pointSize: 13
                        weight: Font.DemiBold
                    }
                }
            }
        }

        // The pending nudge.
        Item {
            width: parent.width
            height: 10
            visible: nudgeCard.visible
        }
        NudgeCardView {
            id: nudgeCard
            objectName: "popoverNudge"
            visible: root.model !== null && root.model.hasPendingNudge
            width: parent.width
            height: visible ? implicitHeight : 0
            isFloating: false
            kind: root.model && root.model.nudgeKind.length > 0 ? root.model.nudgeKind : "storage"
            nudgeKey: root.model ? root.model.nudgeKey : ""
            title: root.model ? root.model.nudgeTitle : ""
            message: root.model ? root.model.nudgeMessage : ""
            emphasis: root.model ? root.model.nudgeEmphasis : []
            actionTitle: root.model ? root.model.nudgeActionTitle : ""
            appPath: root.model ? root.model.nudgeAppPath : ""
            onAction: root.model.performNudge()
            onNotNow: root.model.notNowNudge()
            onTurnOff: root.model.turnOffNudge()
        }

        // The first Mac Health problem.
        Item {
            width: parent.width
            height: 10
            visible: healthLine.visible
        }
        T.AbstractButton {
            id: healthLine
            objectName: "macHealthLine"
            visible: root.model !== null && root.model.hasMacHealthLine
            width: parent.width
            height: visible ? implicitHeight : 0
            implicitHeight: healthRow.implicitHeight + 16
            Accessible.name: root.model ? root.model.macHealthText : ""
            onClicked: root.open("macHealth")

            background: Rectangle {
                radius: 10
                color: warningTint.value
            }
            contentItem: Item {
                RowLayout {
                    id: healthRow
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8

                    Rectangle {
                        width: 7
                        height: 7
                        radius: 3.5
                        color: healthDot.value
                    }
                    // On two lines where one is too short for a long name; what still does not
                    // fit shows whole in the text's tooltip.
                    LFText {
                        objectName: "macHealthText"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        size: 12
                        color: LFTheme.lfPrimaryText
                        text: root.model ? root.model.macHealthText : ""
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                    }
                    LFText {
                        objectName: "macHealthMore"
                        visible: text.length > 0
                        size: 12
                        color: LFTheme.lfSecondaryText
                        text: root.model ? root.model.macHealthMore : ""
                    }
                    LFSymbol {
                        name: "chevron.right"
                        color: LFTheme.lfTertiaryText
                        pointSize: 10
                        weight: Font.DemiBold
                    }
                }
            }
        }

        // The tiles.
        Item {
            width: parent.width
            height: 12
        }
        Grid {
            id: tiles
            objectName: "popoverTiles"
            readonly property real tileWidth: (width - 8) / 2
            width: parent.width
            columns: 2
            columnSpacing: 8
            rowSpacing: 8

            MenuBarTile {
                id: cpuTile
                objectName: "cpuTile"
                width: tiles.tileWidth
                rowHeight: memoryTile.naturalHeight
                title: "CPU"
                systemImage: "cpu"
                color: "blue"
                tag: root.tagOf(root.model ? root.model.cpuTag : null)
                MenuBarCpuContent {
                    cpuPercent: root.model && root.model.hasReading ? root.model.cpuPercent : undefined
                    caption: root.model ? root.model.cpuCaption : ""
                }
            }
            MenuBarTile {
                id: memoryTile
                objectName: "memoryTile"
                width: tiles.tileWidth
                rowHeight: cpuTile.naturalHeight
                title: "Memory"
                systemImage: "memorychip"
                color: "purple"
                tag: root.tagOf(root.model ? root.model.memoryTag : null)
                MenuBarMemoryContent {
                    hasReading: root.model !== null && root.model.hasReading
                    usedBytes: root.model ? root.model.memoryUsedBytes : 0
                    totalBytes: root.model ? root.model.memoryTotalBytes : 0
                    leaderName: root.model ? root.model.memoryLeaderName : ""
                    open: route => root.open(route)
                }
            }
            MenuBarTile {
                id: diskTile
                objectName: "diskTile"
                width: tiles.tileWidth
                rowHeight: networkTile.naturalHeight
                title: "Disk"
                systemImage: "internaldrive"
                color: "graphite"
                tag: root.tagOf(root.model ? root.model.diskTag : null)
                MenuBarDiskContent {
                    hasSnapshot: root.model !== null && root.model.hasSnapshot
                    availableBytes: root.model ? root.model.availableBytes : 0
                    totalBytes: root.model ? root.model.totalBytes : 0
                    open: route => root.open(route)
                }
            }
            MenuBarTile {
                id: networkTile
                objectName: "networkTile"
                width: tiles.tileWidth
                rowHeight: diskTile.naturalHeight
                title: "Network"
                systemImage: "wifi"
                color: "teal"
                tag: root.tagOf(root.model ? root.model.networkTag : null)
                MenuBarNetworkContent {
                    hasReading: root.model !== null && root.model.hasReading
                    downloadBytesPerSecond: root.model ? root.model.downloadBytesPerSecond : 0
                    uploadBytesPerSecond: root.model ? root.model.uploadBytesPerSecond : 0
                    open: route => root.open(route)
                }
            }
            MenuBarTile {
                id: batteryTile
                objectName: "batteryTile"
                visible: root.model !== null && root.model.showsBattery
                width: tiles.tileWidth
                rowHeight: gpuTile.naturalHeight
                title: "Battery"
                systemImage: "battery.75percent"
                color: "orange"
                tag: root.tagOf(root.model ? root.model.batteryTag : null)
                MenuBarBatteryContent {
                    percent: root.model ? root.model.batteryPercent : 0
                    isCharging: root.model !== null && root.model.batteryCharging
                    isOnPower: root.model !== null && root.model.batteryOnPower
                    minutesLeft: root.model && root.model.batteryMinutesLeft >= 0 ? root.model.batteryMinutesLeft : undefined
                    busiestName: root.model ? root.model.busiestName : ""
                }
            }
            MenuBarTile {
                id: powerTile
                objectName: "powerTile"
                visible: root.model === null || !root.model.showsBattery
                width: tiles.tileWidth
                rowHeight: gpuTile.naturalHeight
                title: "Power"
                systemImage: "powerplug"
                color: "orange"
                MenuBarPowerContent {}
            }
            MenuBarTile {
                id: gpuTile
                objectName: "gpuTile"
                width: tiles.tileWidth
                rowHeight: batteryTile.visible ? batteryTile.naturalHeight : powerTile.naturalHeight
                title: "GPU"
                systemImage: "display"
                color: "graphite"
                tag: root.tagOf(root.model ? root.model.gpuTag : null)
                MenuBarGpuContent {
                    gpuPercent: root.model && root.model.hasGpuPercent ? root.model.gpuPercent : undefined
                    hasReading: root.model !== null && root.model.hasReading
                }
            }
        }

        // This week.
        Item {
            width: parent.width
            height: 8
        }
        MenuBarWeekCard {
            objectName: "popoverWeekCard"
            width: parent.width
            change: root.weekChange
            loaded: root.model !== null && root.model.weekLoaded
            open: route => root.open(route)
            showWeek: () => root.showWeek()
            now: root.model ? root.model.now : new Date()
        }

        // Camera and microphone.
        Item {
            width: parent.width
            height: 8
        }
        Item {
            width: parent.width
            implicitHeight: cameraRow.implicitHeight + 20
            height: implicitHeight

            MenuBarCardSurface {
                anchors.fill: parent
            }
            MenuBarKeepAwakeRow {
                id: cameraRow
                objectName: "cameraRow"
                x: 12
                y: 10
                width: parent.width - 24
                cameraInUse: root.model !== null && root.model.cameraInUse
                microphoneInUse: root.model !== null && root.model.microphoneInUse
                text: root.model ? root.model.cameraText : "Camera & mic not in use"
                isKeepingAwake: root.model !== null && root.model.stats.isKeepingAwake
                setKeepAwake: on => root.model.setKeepAwake(on)
            }
        }

        // Footer.
        Item {
            width: parent.width
            height: 10
        }
        MenuBarFooter {
            objectName: "popoverFooter"
            x: 4
            width: parent.width - 8
            clearedThisMonth: root.model ? root.model.clearedThisMonth : 0
            hasSnapshot: root.model !== null && root.model.hasSnapshot
            availableBytes: root.model ? root.model.availableBytes : 0
            open: route => root.open(route)
        }
    }

    Item {
        id: weekHolder
        objectName: "weekHolder"
        x: root.showsWeek ? 14 : root.width + 14
        y: 14
        width: root.columnWidth
        implicitHeight: weekLoader.item ? weekLoader.item.implicitHeight : 0
        opacity: root.showsWeek ? 1 : 0
        visible: opacity > 0

        Behavior on x { enabled: root.animates; NumberAnimation { duration: 320; easing.type: Easing.BezierSpline; easing.bezierCurve: root.slideCurve } }
        Behavior on opacity { enabled: root.animates; NumberAnimation { duration: 320; easing.type: Easing.BezierSpline; easing.bezierCurve: root.slideCurve } }

        Loader {
            id: weekLoader
            width: parent.width
            active: weekHolder.visible || root.showsWeek
            sourceComponent: weekView
        }
        Component {
            id: weekView

            MenuBarWeekView {
                objectName: "popoverWeekView"
                width: weekLoader.width
                change: root.weekChange
                back: () => root.back()
                open: route => root.open(route)
                now: root.model ? root.model.now : new Date()
            }
        }
    }
}
