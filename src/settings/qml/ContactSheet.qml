import QtQuick
import Corvane.UI
import Corvane.Settings

// The sheet for writing to the maker about anything: a topic, the message as typed, and the
// thank-you view once the message was taken. It owns its send model, made with it.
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

    sheetWidth: 470

    SupportSheetModel {
        id: sheetModel
        kind: SupportSheetModel.Contact
        replyTo: root.replyTo
    }
    StoredFuzzleStyle {
        id: storedStyle
        defaults: root.defaults
    }

    SupportSheetHeader {
        objectName: "contactHeader"
        width: parent.width
        visible: !sheetModel.isSent
        symbol: "envelope"
        tint: SupportSheetHeader.Blue
        title: "Write to Corvane"
        detail: sheetModel.headerDetail
    }
    SupportChips {
        objectName: "contactTopics"
        visible: !sheetModel.isSent
        items: sheetModel.topics
        selection: sheetModel.topic
        onPicked: (item) => sheetModel.topic = item
    }
    SupportTextBox {
        id: messageBox
        objectName: "contactMessage"
        width: parent.width
        visible: !sheetModel.isSent
        boxHeight: 120
        placeholder: "What would you like to ask or tell us?"
        text: sheetModel.message
        onEdited: (text) => sheetModel.message = text
    }
    SupportFailureLine {
        objectName: "contactFailure"
        width: parent.width
        failed: sheetModel.isFailed
        message: sheetModel.failureText
        mail: sheetModel.mailURL
        note: sheetModel.mailNote
        onEmailRequested: sheetModel.emailInstead()
    }
    SupportSheetFooter {
        objectName: "contactFooter"
        width: parent.width
        visible: !sheetModel.isSent
        note: "Only what you write here is sent."
        sendTitle: "Send"
        canSend: sheetModel.canSend
        isSending: sheetModel.isSending
        onCancel: root.dismiss()
        onSend: sheetModel.sendReport()
    }
    Loader {
        objectName: "contactSent"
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
