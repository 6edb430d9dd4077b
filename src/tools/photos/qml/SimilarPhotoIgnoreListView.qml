pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.Photos

// The sheet of what Similar Photos has been told to ignore, whole sets and single images, 620 ×
// 480. It keeps nothing of its own: it shows the view model's list as it changes and asks the
// view model to take rules off it, which stores the list and shows what they hid again at once.
// Return closes it, as "Done" does.
Item {
    id: root

    // The Similar Photos view model: ignoreRuleRows, ignoreRuleCount, removeIgnoreRule(id),
    // clearIgnoreRules().
    property var viewModel: null
    // Closes the sheet.
    property var dismiss: function() {}

    readonly property var rules: viewModel ? viewModel.ignoreRuleRows : null
    readonly property int count: viewModel ? viewModel.ignoreRuleCount : 0

    implicitWidth: 620
    implicitHeight: 480
    width: 620
    height: 480
    focus: true
    Keys.onReturnPressed: event => {
        root.dismiss()
        event.accepted = true
    }
    Keys.onEnterPressed: event => {
        root.dismiss()
        event.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: LFTheme.lfWindow
    }

    Column {
        anchors.fill: parent
        spacing: 0

        Item {
            id: header
            objectName: "ignoreListHeader"
            width: parent.width
            height: Math.max(headerTexts.implicitHeight, doneButton.height) + 44

            Column {
                id: headerTexts
                x: 22
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, doneButton.x - 16 - x)
                spacing: 3

                LFText {
                    objectName: "ignoreListTitle"
                    width: parent.width
                    text: "Similar Photos Ignore List"
                    textFormat: Text.PlainText
                    size: LFTheme.fontTitle2
                    weight: Font.Bold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "ignoreListLine"
                    width: parent.width
                    text: "Ignored groups and images stay hidden on future scans."
                    textFormat: Text.PlainText
                    size: LFTheme.fontCaption
                    color: LFTheme.lfSecondaryText
                }
            }
            LFPrimaryButton {
                id: doneButton
                objectName: "doneButton"
                x: parent.width - 22 - width
                anchors.verticalCenter: parent.verticalCenter
                text: "Done"
                onClicked: root.dismiss()
            }
        }
        Rectangle {
            id: topDivider
            width: parent.width
            height: 1
            color: LFTheme.lfHairline
        }
        Item {
            objectName: "ignoreListArea"
            width: parent.width
            height: Math.max(0, root.height - header.height - footer.height - 2)

            ListView {
                id: list
                objectName: "ignoreRuleList"
                anchors.fill: parent
                anchors.margins: 10
                visible: root.count > 0
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: LFScrollBar {}
                model: root.rules
                delegate: RuleRow {}
            }
            LFEmptyState {
                objectName: "ignoreListEmpty"
                anchors.fill: parent
                visible: root.count === 0
                title: "Nothing is ignored"
                message: "Use a group or image menu to add it here."
                systemImage: "eye"
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: LFTheme.lfHairline
        }
        Item {
            id: footer
            objectName: "ignoreListFooter"
            width: parent.width
            height: Math.max(clearButton.height, ruleCount.implicitHeight) + 36

            LFSecondaryButton {
                id: clearButton
                objectName: "clearIgnoreList"
                x: 18
                anchors.verticalCenter: parent.verticalCenter
                text: "Clear Ignore List"
                enabled: root.count > 0
                opacity: enabled ? 1 : 0.45
                onClicked: root.viewModel.clearIgnoreRules()
            }
            LFText {
                id: ruleCount
                objectName: "ruleCount"
                x: parent.width - 18 - width
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("%1 rules").arg(root.count)
                textFormat: Text.PlainText
                size: LFTheme.fontCaption
                color: LFTheme.lfSecondaryText
            }
        }
    }

    // One rule: what kind of thing it hides, its name and where, and "Remove".
    component RuleRow: Item {
        id: row

        required property string ruleId
        required property string kind
        required property string displayName
        required property string detail
        readonly property bool isGroup: kind === "group"

        objectName: "ignoreRuleRow"
        width: ListView.view ? ListView.view.width : 0
        height: Math.max(28, names.implicitHeight, removeButton.height) + 10

        LFSymbol {
            id: icon
            objectName: "ruleIcon"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            name: row.isGroup ? "photo.stack" : "photo"
            pointSize: 17
            color: LFTheme.lfInk
        }
        Column {
            id: names
            x: icon.x + icon.width + 12
            width: Math.max(0, kindLabel.x - 12 - x)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            LFText {
                objectName: "ruleName"
                width: parent.width
                text: row.displayName
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                size: LFTheme.fontCallout
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            LFText {
                objectName: "ruleDetail"
                width: parent.width
                text: row.detail
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideMiddle
                size: LFTheme.fontCaption
                color: LFTheme.lfSecondaryText
            }
        }
        LFText {
            id: kindLabel
            objectName: "ruleKind"
            x: removeButton.x - 12 - width
            anchors.verticalCenter: parent.verticalCenter
            text: row.isGroup ? "Group" : "Image"
            textFormat: Text.PlainText
            size: LFTheme.fontCaption
            color: LFTheme.lfSecondaryText
        }
        T.AbstractButton {
            id: removeButton
            objectName: "removeRule"
            x: row.width - 12 - width
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: removeText.implicitWidth + 8
            implicitHeight: removeText.implicitHeight + 6
            text: "Remove"
            Accessible.name: text
            onClicked: root.viewModel.removeIgnoreRule(row.ruleId)

            contentItem: LFText {
                id: removeText
                text: removeButton.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                size: LFTheme.fontBody
                color: LFTheme.lfLink
            }
        }
    }
}
