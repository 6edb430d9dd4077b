pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.Duplicates

// The ignore list as a sheet of 620 × 480 over the page: every hidden group and location with a
// way to take it back, or a note that nothing is hidden, and a button that clears them all. What
// a removed rule hid is back in the results at once. Return or "Done" closes it.
T.Popup {
    id: popup

    required property DuplicateFinderViewModel viewModel
    required property DuplicateFinderPageModel page

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    anchors.centerIn: parent
    width: 620
    height: 480
    padding: 0
    closePolicy: T.Popup.CloseOnEscape
    // Each opening starts on the sheet itself, not on the control that had the focus when it last
    // closed, so no key presses a control the keyboard has not shown.
    onOpened: contentItem.forceActiveFocus()

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }

    background: LFCardSurface { objectName: "ignoreListCard"; cornerRadius: 14 }

    contentItem: Item {
        objectName: "ignoreListContent"
        focus: true
        Keys.onReturnPressed: popup.close()
        Keys.onEnterPressed: popup.close()

        Item {
            id: header
            width: parent.width
            height: headerTexts.implicitHeight + 44

            Column {
                id: headerTexts
                x: 22
                y: 22
                width: Math.max(0, done.x - 12 - x)
                spacing: 3

                LFText {
                    objectName: "ignoreListTitle"
                    text: "Duplicate Ignore List"
                    size: LFTheme.fontTitle2
                    weight: Font.Bold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    text: "Ignored groups and locations stay hidden on future scans."
                    size: LFTheme.fontCaption
                    color: LFTheme.lfSecondaryText
                }
            }
            LFPrimaryButton {
                id: done
                objectName: "ignoreListDone"
                x: parent.width - 22 - width
                anchors.verticalCenter: parent.verticalCenter
                text: "Done"
                onClicked: popup.close()
            }
        }
        Rectangle {
            id: topRule
            y: header.height
            width: parent.width
            height: 1
            color: LFTheme.lfLine
        }

        LFEmptyState {
            objectName: "ignoreListEmpty"
            visible: rules.count === 0
            y: topRule.y + 1
            width: parent.width
            height: Math.max(0, bottomRule.y - y)
            title: "Nothing is ignored"
            message: "Use a duplicate group or copy's menu to add it here."
            systemImage: "eye"
        }
        ListView {
            id: rules
            objectName: "ignoreRuleList"
            visible: rules.count > 0
            y: topRule.y + 1
            width: parent.width
            height: Math.max(0, bottomRule.y - y)
            clip: true
            topMargin: 8
            bottomMargin: 8
            model: popup.page.ignoreRuleRows
            ScrollBar.vertical: LFScrollBar {}

            delegate: Item {
                id: row

                required property string ruleId
                required property string symbol
                required property string displayName
                required property string detail
                required property string kindWord

                objectName: "ignoreRuleRow"
                width: rules.width
                height: Math.max(28, names.implicitHeight) + 10

                LFSymbol {
                    objectName: "ruleSymbol"
                    x: 22
                    width: 28
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.symbol
                    color: LFTheme.lfInk
                }
                Column {
                    id: names
                    x: 22 + 28 + 12
                    width: Math.max(0, kindText.x - 12 - x)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3

                    LFText {
                        objectName: "ruleName"
                        width: parent.width
                        text: row.displayName
                        textFormat: Text.PlainText
                        size: LFTheme.fontCallout
                        weight: Font.DemiBold
                        color: LFTheme.lfPrimaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    LFText {
                        objectName: "ruleDetail"
                        width: parent.width
                        text: row.detail
                        textFormat: Text.PlainText
                        size: LFTheme.fontCaption
                        color: LFTheme.lfSecondaryText
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                    }
                }
                LFText {
                    id: kindText
                    objectName: "ruleKind"
                    x: removeRule.x - 12 - width
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.kindWord
                    size: LFTheme.fontCaption - 1
                    color: LFTheme.lfSecondaryText
                }
                LFText {
                    id: removeRule
                    objectName: "ruleRemove"
                    x: row.width - 22 - width
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Remove"
                    color: LFTheme.lfLink
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.onPressAction: popup.viewModel.removeIgnoreRule(row.ruleId)

                    LFClickArea {
                        objectName: "ruleRemoveArea"
                        anchors.fill: parent
                        focusRingRadius: 4
                        Accessible.ignored: true
                        onActivated: popup.viewModel.removeIgnoreRule(row.ruleId)
                    }
                }
            }
        }

        Rectangle {
            id: bottomRule
            y: parent.height - footer.height - 1
            width: parent.width
            height: 1
            color: LFTheme.lfLine
        }
        Item {
            id: footer
            y: parent.height - height
            width: parent.width
            height: clear.implicitHeight + 36

            LFSecondaryButton {
                id: clear
                objectName: "clearIgnoreList"
                x: 18
                anchors.verticalCenter: parent.verticalCenter
                enabled: rules.count > 0
                opacity: enabled ? 1 : 0.5
                text: "Clear Ignore List"
                onClicked: popup.viewModel.clearIgnoreRules()
            }
            LFText {
                objectName: "ruleCount"
                x: parent.width - 18 - width
                anchors.verticalCenter: parent.verticalCenter
                text: popup.page.ruleCountText
                size: LFTheme.fontCaption
                color: LFTheme.lfSecondaryText
            }
        }
    }
}
