import QtQuick
import Corvane.UI
import Corvane.Tools.SmartScan

// The "Tune-up" row at the end of "Rebuilds itself": it ticks the glitch and opening fixes and
// counts the quick fixes Smart Scan runs after a clean. A tap outside the tick focuses it, so
// the right side shows the tune-up pane.
Item {
    id: root

    // The results desk, handed over by its slot.
    property Item desk: null

    readonly property SmartScanTuneUpDesk tuneUpDesk: tuneUp
    readonly property bool isFocused: root.desk ? root.desk.model.isTuneUpFocused : false

    implicitHeight: 9 + Math.max(32, titles.implicitHeight) + 9

    Accessible.role: Accessible.Button
    Accessible.name: tuneUp.rowAccessibleName
    Accessible.onPressAction: if (root.desk) root.desk.model.focusFolder("lumenfold.tune-up")

    SmartScanTuneUpDesk {
        id: tuneUp
        tuneUp: root.desk ? root.desk.tuneUp : null
    }

    LFColor { id: focusFill; light: "#F3F3F0"; dark: "#1F1F23" }
    LFColor { id: tickGreen; builder: LFColor.Twin; light: "#167A47"; dark: "#5FCB8E" }

    Rectangle {
        objectName: "tuneUpRowFocusFill"
        anchors.fill: parent
        radius: 13
        color: focusFill.value
        opacity: root.isFocused ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }
    LFClickArea {
        objectName: "tuneUpRowHitArea"
        anchors.fill: parent
        focusRingRadius: 13
        focusRingGap: 1
        Accessible.ignored: true
        onActivated: if (root.desk) root.desk.model.focusFolder("lumenfold.tune-up")
    }

    DeskTickButton {
        id: tick
        objectName: "tuneUpTick"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        checkState: tuneUp.rowTickState
        label: tuneUp.rowTickLabel
        onTickRequested: tuneUp.toggleRow()
    }
    PlaceIcon {
        id: icon
        anchors.left: tick.right
        anchors.leftMargin: 11
        anchors.verticalCenter: parent.verticalCenter
        color: "amber"
        size: 32
    }
    Column {
        id: titles
        anchors.left: icon.right
        anchors.leftMargin: 11
        anchors.right: count.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        LFText {
            width: parent.width
            text: "Tune-up"
            size: 13.5
            weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
            elide: Text.ElideRight
        }
        LFText {
            width: parent.width
            text: "Quick fixes, nothing deleted"
            size: 11.5
            color: LFTheme.lfSecondaryText
            elide: Text.ElideRight
        }
    }
    LFText {
        id: count
        objectName: "tuneUpCount"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: tuneUp.quickFixText
        size: 13
        family: LFTheme.monoFamily
        weight: tuneUp.quickFixCount > 0 ? Font.DemiBold : Font.Medium
        color: tuneUp.quickFixCount > 0 ? tickGreen.value : LFTheme.lfTertiaryText
    }
}
