import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.SmartScan

// The done screen's count of the quick fixes that did their work; it opens the Tune-up page.
// Without a tune-up model, or before a fix is done, it draws nothing and takes no space.
Item {
    id: root

    // The window's TuneUpModel, or null; its phase 2 is done.
    property QtObject tuneUp: null
    signal open()

    readonly property string text: tuneUp ? SmartScanText.fixesPill(tuneUp.phase === 2, tuneUp.doneCount) : ""

    visible: text.length > 0
    implicitWidth: visible ? label.implicitWidth + 28 : 0
    implicitHeight: visible ? label.implicitHeight + 18 : 0

    LFColor { id: amber; builder: LFColor.DeskTinted; light: "#C9850F" }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: LFTheme.lfCard
        border.width: 1
        border.color: LFTheme.dark ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(0, 0, 0, 0.05)
    }
    Row {
        id: label
        anchors.centerIn: parent
        spacing: 6

        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "gauge.with.needle"
            pointSize: 12
            weight: Font.DemiBold
            color: amber.value
        }
        LFText {
            objectName: "fixesPillText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            size: 13
            weight: Font.DemiBold
            color: amber.value
        }
    }
    LFClickArea {
        objectName: "fixesPillArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        hoverEnabled: true
        focusRingRadius: height / 2
        Accessible.name: root.text
        onActivated: root.open()
        ToolTip.visible: containsMouse
        ToolTip.delay: 600
        ToolTip.text: "See what ran"
    }
}
