import QtQuick
import Corvane.UI
import Corvane.Settings

// The sheet for reporting a problem: what went wrong, trimmed when sent, with the machine's
// details attached while ticked, and the thank-you view once the report was taken. It owns its
// send model, made with it, and reads the details when it is made.
SupportSheetFrame {
    id: root

    // Empty when the application knows no address of the user.
    property string replyTo: ""
    // The UserDefaults the mascot's style is read from.
    property QtObject defaults: null
    readonly property SupportSheetModel model: sheetModel

    // Cancel, Done, or the thank-you view closing by itself; may come more than once.
    signal dismiss()

    function takeFocus() {
        messageBox.takeFocus()
    }

    sheetWidth: 460

    SupportSheetModel {
        id: sheetModel
        kind: SupportSheetModel.Bug
        replyTo: root.replyTo
    }
    StoredFuzzleStyle {
        id: storedStyle
        defaults: root.defaults
    }
    LFColor {
        id: panelEdge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.06)
        dark: Qt.rgba(1, 1, 1, 0.084)
    }

    SupportSheetHeader {
        objectName: "bugHeader"
        width: parent.width
        visible: !sheetModel.isSent
        symbol: "ladybug"
        tint: SupportSheetHeader.Coral
        title: "Report a bug"
        detail: sheetModel.headerDetail
    }
    Column {
        width: parent.width
        visible: !sheetModel.isSent
        spacing: 5

        SupportLabel {
            text: "What went wrong?"
        }
        SupportTextBox {
            id: messageBox
            objectName: "bugMessage"
            width: parent.width
            boxHeight: 96
            placeholder: "What you saw, and what you expected instead."
            text: sheetModel.message
            onEdited: (text) => sheetModel.message = text
        }
    }
    Rectangle {
        objectName: "bugMacDetailsPanel"
        width: parent.width
        visible: !sheetModel.isSent
        height: panel.implicitHeight + 18
        radius: 13
        color: LFTheme.lfCard
        border.width: 1
        border.color: panelEdge.value

        Column {
            id: panel
            x: 12
            y: 9
            width: parent.width - 24
            spacing: 0

            SupportLabel {
                text: "Send with it"
            }
            Item {
                width: 1
                height: 4
            }
            SupportAttachment {
                objectName: "bugMacDetails"
                width: parent.width
                symbol: "desktopcomputer"
                title: "Mac details"
                detail: sheetModel.macSummary
                isOn: sheetModel.sendsMac
                isOpen: false
                isEnabled: true
                onToggleRequested: sheetModel.sendsMac = !sheetModel.sendsMac
            }
        }
    }
    SupportFailureLine {
        objectName: "bugFailure"
        width: parent.width
        failed: sheetModel.isFailed
        message: sheetModel.failureText
        mail: sheetModel.mailURL
        note: sheetModel.mailNote
        onEmailRequested: sheetModel.emailInstead()
    }
    SupportSheetFooter {
        objectName: "bugFooter"
        width: parent.width
        visible: !sheetModel.isSent
        sendTitle: "Send report"
        canSend: sheetModel.canSend
        isSending: sheetModel.isSending
        onCancel: root.dismiss()
        onSend: sheetModel.sendReport()
    }
    Loader {
        objectName: "bugSent"
        width: parent.width
        active: sheetModel.isSent
        visible: active

        sourceComponent: SupportSentView {
            reportID: sheetModel.sentID
            fuzzleStyle: storedStyle.value
            onDone: root.dismiss()
        }
    }
}
