pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// The done screen's list of the quick fixes a clean planned: one line each, its mark, its title
// and what it came to, a failure in the warning colour; a long line wraps rather than being cut.
Item {
    id: root

    // SmartScanPageModel.QuickFixRole rows.
    property QtObject rows: null

    implicitWidth: 460
    implicitHeight: lines.implicitHeight

    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: warning; builder: LFColor.DeskTinted; light: "#C2530B" }

    Column {
        id: lines
        width: root.width
        spacing: 8

        Text {
            objectName: "quickFixesHeading"
            text: "QUICK FIXES"
            textFormat: Text.PlainText
            color: LFTheme.lfSecondaryText
            font.family: LFTheme.monoFamily
            font.weight: Font.Medium
            font.pointSize: LFToolPage.pointSize(10.5)
            font.letterSpacing: 1.05
        }

        Repeater {
            model: root.rows

            Row {
                id: line

                required property int index
                required property string fixTitle
                required property string fixStatus
                required property string fixSymbol
                required property bool fixNeedsAttention

                objectName: "quickFix" + index
                width: root.width
                spacing: 8

                LFSymbol {
                    y: 2
                    name: line.fixSymbol
                    pointSize: 13
                    color: line.fixNeedsAttention ? warning.value : green.value
                }
                Column {
                    width: line.width - 21 - line.spacing
                    spacing: 1

                    Text {
                        objectName: "quickFixTitle"
                        width: parent.width
                        text: line.fixTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: LFTheme.lfPrimaryText
                        font.pointSize: LFToolPage.pointSize(13)
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "quickFixStatus"
                        width: parent.width
                        text: line.fixStatus
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: line.fixNeedsAttention ? warning.value : LFTheme.lfSecondaryText
                        font.pointSize: LFToolPage.pointSize(12)
                    }
                }
            }
        }
    }
}
