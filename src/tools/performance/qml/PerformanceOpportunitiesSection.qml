pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Corvane.UI
import Corvane.Tools.Performance

// "Opportunities": how many findings there are, then one card for each, or the all-clear card.
ColumnLayout {
    id: root

    objectName: "opportunitiesSection"

    required property PerformanceOverviewModel overview

    spacing: 12

    PerformanceSectionHeader {
        objectName: "opportunitiesHeader"
        Layout.fillWidth: true
        title: "Opportunities"
        subtitle: root.overview.opportunityCountText
    }
    LFCard {
        objectName: "allClearCard"
        Layout.fillWidth: true
        visible: root.overview.opportunityCount === 0

        Row {
            width: parent.width
            spacing: 14

            LFSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark.circle.fill"
                pointSize: 32
                color: LFTheme.lfGreen
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 14 - Math.round(32 * 1.2)
                spacing: 3

                Text {
                    width: parent.width
                    text: "Everything looks great"
                    textFormat: Text.PlainText
                    font.pixelSize: LFTheme.fontBody
                    font.weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                Text {
                    width: parent.width
                    text: "Memory pressure, sustained CPU activity, thermal state, and storage headroom do not need action right now."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: LFTheme.fontCallout
                    color: LFTheme.lfSecondaryText
                }
            }
        }
    }
    Repeater {
        model: root.overview.opportunities

        delegate: PerformanceOpportunityCard {
            Layout.fillWidth: true
            onActionRequested: id => root.overview.performAction(id)
            onWhyRequested: id => root.overview.toggleExplanation(id)
        }
    }
}
