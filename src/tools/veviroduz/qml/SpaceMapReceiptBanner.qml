import QtQuick
import QtQuick.Layouts
import Corvane.UI

// The outcome of the last removal: what went (unless nothing did and something stayed), what
// was left alone and why, and Dismiss.
RowLayout {
    id: root

    property string movedLine
    property bool hidesMovedLine: false
    // Empty when nothing was left alone.
    property string skippedSummary
    signal dismissed()

    spacing: 12

    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: orange; builder: LFColor.DeskTinted; light: "#C2530B" }

    Column {
        Layout.fillWidth: true
        spacing: 4

        SpaceMapBannerLine {
            objectName: "movedLine"
            width: parent.width
            visible: !root.hidesMovedLine
            symbol: "checkmark.circle.fill"
            tint: green.value
            text: root.movedLine
        }
        SpaceMapBannerLine {
            objectName: "skippedLine"
            width: parent.width
            visible: root.skippedSummary.length > 0
            symbol: "exclamationmark.triangle.fill"
            tint: orange.value
            text: root.skippedSummary
        }
    }
    SpaceMapTextButton {
        objectName: "dismissReceipt"
        Layout.alignment: Qt.AlignVCenter
        text: "Dismiss"
        onClicked: root.dismissed()
    }
}
