import QtQuick
import QtQuick.Layouts
import Corvane.UI
import Corvane.Tools.Performance

// The Performance page's health card: the gauge, the grade in words and, once measured, how long
// the machine was watched and when that was.
LFCard {
    id: root

    objectName: "healthCard"

    required property PerformanceOverviewModel overview

    PerformanceTintColor {
        id: healthColour
        tint: root.overview.healthTint
    }

    RowLayout {
        width: parent.width
        spacing: 24

        PerformanceHealthGauge {
            objectName: "healthGauge"
            Layout.alignment: Qt.AlignVCenter
            tint: healthColour.value
            endFraction: root.overview.healthEndFraction
            symbol: root.overview.healthSymbol
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 7

            Text {
                text: "HEALTH"
                textFormat: Text.PlainText
                font.family: LFTheme.monoFamily
                font.pixelSize: 11
                font.weight: Font.Medium
                font.letterSpacing: 1.1
                font.capitalization: Font.AllUppercase
                color: LFTheme.lfTertiaryText
            }
            Text {
                objectName: "healthVerdict"
                Layout.fillWidth: true
                text: root.overview.verdict
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 32
                font.weight: Font.DemiBold
                font.letterSpacing: -0.8
                color: LFTheme.lfPrimaryText
            }
            Text {
                objectName: "healthExplanation"
                Layout.fillWidth: true
                text: root.overview.explanation
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: LFTheme.fontTitle3
                color: LFTheme.lfSecondaryText
            }
        }
        ColumnLayout {
            objectName: "observedStamp"
            Layout.alignment: Qt.AlignVCenter
            // Its figures change with every reading and every second: the column keeps the width
            // of their widest forms, so the explanation beside it never wraps anew and nothing
            // below it moves.
            Layout.preferredWidth: Math.ceil(Math.max(widestObserved.advanceWidth, widestUpdated.advanceWidth))
            Layout.minimumWidth: Layout.preferredWidth
            visible: root.overview.hasSnapshot
            spacing: 5

            TextMetrics {
                id: widestObserved
                font.family: LFTheme.monoFamily
                font.pixelSize: 15
                font.weight: Font.Medium
                text: "8888m 88s"
            }
            TextMetrics {
                id: widestUpdated
                font.pixelSize: LFTheme.fontCaption
                text: "Updated 888 days, 88 hr ago"
            }

            Text {
                Layout.alignment: Qt.AlignRight
                text: "Observed"
                textFormat: Text.PlainText
                font.pixelSize: LFTheme.fontCaption
                color: LFTheme.lfSecondaryText
            }
            Text {
                objectName: "observedDuration"
                Layout.alignment: Qt.AlignRight
                text: root.overview.observedText
                textFormat: Text.PlainText
                font.family: LFTheme.monoFamily
                font.pixelSize: 15
                font.weight: Font.Medium
                color: LFTheme.lfPrimaryText
            }
            Text {
                objectName: "updatedAgo"
                Layout.alignment: Qt.AlignRight
                text: root.overview.updatedText
                textFormat: Text.PlainText
                font.pixelSize: LFTheme.fontCaption
                color: LFTheme.lfTertiaryText
            }
        }
    }

    // The stamp counts on while it is shown.
    Timer {
        interval: 1000
        repeat: true
        running: root.visible && root.overview.hasSnapshot
        onTriggered: root.overview.refreshUpdatedText()
    }
}
