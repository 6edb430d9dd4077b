pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Junk

// The files of an open group: each with its own checkbox where the category ticks files one by
// one, its name and path, why it is kept when that is not an open app, and its size; at most
// twelve for a group ticked as a whole, with a line for the rest.
Column {
    id: root

    property alias viewModel: groupFiles.viewModel
    property alias groupId: groupFiles.groupId
    property bool busy: false

    spacing: 6

    JunkGroupFiles {
        id: groupFiles
    }

    LFColor { id: warningInk; light: "#8E3A07"; dark: "#E8A06F" }

    Repeater {
        model: groupFiles.files

        Item {
            id: fileRow

            required property string itemId
            required property string name
            required property string suffix
            required property string path
            required property string reason
            required property bool isSelectable
            required property bool isTicked
            required property bool isBlocked
            required property string sizeText
            required property string checkboxLabel

            objectName: "junkFile-" + itemId
            width: root.width
            height: Math.max(16, fileTexts.implicitHeight)

            AbstractButton {
                id: fileCheckbox
                objectName: "junkFileCheckbox"
                anchors.verticalCenter: parent.verticalCenter
                visible: fileRow.isSelectable
                width: visible ? 16 : 0
                height: 16
                enabled: !fileRow.isBlocked && !root.busy
                opacity: fileRow.isBlocked ? 0.35 : 1
                Accessible.name: fileRow.checkboxLabel
                onClicked: root.viewModel.toggleItem(fileRow.itemId)
                contentItem: LFCheckbox {
                    size: 16
                    checkState: fileRow.isTicked ? LFCheckbox.On : LFCheckbox.Off
                }
            }

            Column {
                id: fileTexts
                x: fileCheckbox.visible ? 26 : 0
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, fileSize.x - 8 - 10 - x)
                spacing: 1
                opacity: fileRow.isBlocked ? 0.6 : 1

                LFText {
                    objectName: "junkFileName"
                    width: parent.width
                    // The suffix keeps its own colour; the name is escaped for the styled text.
                    text: fileRow.suffix.length === 0 ? fileRow.name
                        : fileRow.name.replace(/&/g, "&amp;").replace(/</g, "&lt;") + "<font color=\""
                          + LFTheme.lfTertiaryText + "\">" + fileRow.suffix + "</font>"
                    textFormat: fileRow.suffix.length > 0 ? Text.StyledText : Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    size: 12
                    weight: Font.Medium
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "junkFilePath"
                    width: parent.width
                    text: fileRow.path
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    size: 10.5
                    family: LFTheme.monoFamily
                    color: LFTheme.lfTertiaryText
                }
                LFText {
                    objectName: "junkFileReason"
                    visible: fileRow.reason.length > 0
                    width: parent.width
                    text: fileRow.reason
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    size: 11
                    color: warningInk.value
                }
            }

            LFText {
                id: fileSize
                objectName: "junkFileSize"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: fileRow.sizeText
                size: 11.5
                family: LFTheme.monoFamily
                color: LFTheme.lfSecondaryText
            }
        }
    }

    LFText {
        objectName: "junkMoreFiles"
        visible: groupFiles.hasMore
        width: root.width
        text: groupFiles.moreText
        textFormat: Text.PlainText
        size: 11
        color: LFTheme.lfTertiaryText
    }
}
