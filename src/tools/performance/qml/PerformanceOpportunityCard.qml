pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.Performance

// One finding: its symbol, title and hint, the button that acts on it when one applies, and
// "Why?", which opens the explanation under a divider.
LFCard {
    id: root

    objectName: "opportunityCard"

    required property string opportunityId
    required property string title
    required property string hint
    required property string detail
    required property string systemImage
    required property int action
    required property string actionText
    required property bool expanded

    signal actionRequested(string id)
    signal whyRequested(string id)

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Item {
                Layout.preferredWidth: 34
                Layout.preferredHeight: symbol.implicitHeight

                LFSymbol {
                    id: symbol
                    anchors.centerIn: parent
                    name: root.systemImage
                    pointSize: LFTheme.fontTitle2
                    color: LFTheme.lfOrange
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "opportunityTitle"
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: LFTheme.fontBody
                    font.weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                Text {
                    objectName: "opportunityHint"
                    Layout.fillWidth: true
                    text: root.hint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: LFTheme.fontCaption
                    color: LFTheme.lfSecondaryText
                }
            }
            LFSecondaryButton {
                objectName: "opportunityActionButton"
                visible: root.action !== PerformanceOverviewModel.Action.None
                text: root.actionText
                onClicked: root.actionRequested(root.opportunityId)
            }
            T.AbstractButton {
                id: why
                objectName: "whyButton"
                text: "Why?"
                implicitWidth: whyText.implicitWidth + 8
                implicitHeight: whyText.implicitHeight + 8
                Accessible.name: text
                onClicked: root.whyRequested(root.opportunityId)

                contentItem: Text {
                    id: whyText
                    text: why.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: LFTheme.fontBody
                    color: LFTheme.lfInk
                    opacity: why.pressed ? 0.6 : 1
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            visible: root.expanded
            color: LFTheme.lfLine
        }
        Text {
            objectName: "opportunityDetail"
            Layout.fillWidth: true
            visible: root.expanded
            text: root.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: LFTheme.fontCallout
            color: LFTheme.lfSecondaryText
        }
    }
}
