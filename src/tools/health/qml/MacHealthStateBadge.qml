import QtQuick
import QtQuick.Controls
import Corvane.UI

// The 24-point mark at the head of a security or startup row: a small spinner while
// checking, a tick on green, "!" on peach, "?" on grey, each with its spoken label.
Item {
    id: root

    // "checking", "good", "needsFix" or "unknown".
    property string checkState: "checking"
    property string spokenLabel: ""

    width: 24
    height: 24
    Accessible.role: Accessible.Graphic
    Accessible.name: spokenLabel

    LFColor { id: goodGreen; light: "#0F5A36"; dark: "#74BB97" }
    LFColor { id: goodFill; light: "#DDF1E6"; dark: "#20372D" }
    LFColor { id: attentionBrown; light: "#8E3A07"; dark: "#E8A06F" }
    LFColor { id: attentionFill; light: "#FCE3D3"; dark: "#442E23" }
    LFColor { id: neutralFill; light: "#EFEFEB"; dark: "#26262A" }

    BusyIndicator {
        objectName: "badgeSpinner"
        anchors.fill: parent
        visible: root.checkState === "checking"
        running: visible
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: root.checkState !== "checking"
        color: root.checkState === "good" ? goodFill.value : root.checkState === "needsFix" ? attentionFill.value
                                                                                  : neutralFill.value

        LFSymbol {
            anchors.centerIn: parent
            visible: root.checkState === "good"
            name: "checkmark"
            pointSize: 10
            weight: Font.Black
            color: goodGreen.value
        }
        Text {
            objectName: "badgeMark"
            anchors.centerIn: parent
            visible: root.checkState === "needsFix" || root.checkState === "unknown"
            text: root.checkState === "needsFix" ? "!" : "?"
            textFormat: Text.PlainText
            font.pixelSize: root.checkState === "needsFix" ? 13 : 12
            font.weight: root.checkState === "needsFix" ? Font.Black : Font.Bold
            color: root.checkState === "needsFix" ? attentionBrown.value : LFTheme.lfSecondaryText
        }
    }
}
