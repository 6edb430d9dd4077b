import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI

// The last row of a support sheet: an optional note, "Cancel" (Escape, enabled even while
// sending) and the send button (Ctrl+Return), which a "Sending…" row stands in for while a send
// runs. A send button that cannot send stays in place, dimmed and deaf.
Item {
    id: root

    // Empty: no note.
    property string note: ""
    property string sendTitle: "Send"
    property bool canSend: false
    property bool isSending: false

    signal cancel()
    signal send()

    implicitHeight: 4 + Math.max(38, trailing.implicitHeight)

    Row {
        id: noteRow
        objectName: "supportFooterNote"
        visible: root.note.length > 0
        y: 4 + (38 - height) / 2
        width: Math.max(0, root.width - trailing.width - 14)
        spacing: 5

        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "lock"
            pointSize: 11
            color: LFTheme.lfTertiaryText
        }
        LFText {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, noteRow.width - 18)
            size: 11
            text: root.note
            color: LFTheme.lfTertiaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        y: 4
        height: 38
        spacing: 14

        T.AbstractButton {
            id: cancelButton
            focusPolicy: Qt.TabFocus
            objectName: "supportCancel"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: cancelLabel.implicitWidth
            implicitHeight: cancelLabel.implicitHeight
            text: "Cancel"
            Accessible.name: text
            onClicked: root.cancel()

            contentItem: Text {
                id: cancelLabel
                text: cancelButton.text
                font.pixelSize: 13
                font.weight: Font.Medium
                color: LFTheme.lfSecondaryText
            }
        }

        LFPrimaryButton {
            objectName: "supportSend"
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.isSending
            text: root.sendTitle
            enabled: root.canSend
            opacity: root.canSend ? 1 : 0.4
            onClicked: root.send()
        }

        Row {
            objectName: "supportSending"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isSending
            height: 38
            spacing: 8

            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 16
                implicitHeight: 16
                running: root.isSending
            }
            LFText {
                anchors.verticalCenter: parent.verticalCenter
                size: 12.5
                text: "Sending\u2026"
                color: LFTheme.lfPrimaryText
            }
        }
    }

    Shortcut {
        sequences: ["Escape"]
        enabled: root.visible
        onActivated: root.cancel()
    }
    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: root.visible && root.canSend && !root.isSending
        onActivated: root.send()
    }
}
