import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// Why the last send failed, in full, with "Email instead" when the sheet offers a mail link.
// Shows nothing and takes no room unless `failed`. A note the mail routine returned (the
// support address was copied instead) stands under the message.
Item {
    id: root

    property bool failed: false
    property string message: ""
    // Empty: no mail link.
    property url mail
    property string note: ""

    readonly property bool hasMail: mail.toString().length > 0

    signal emailRequested(url mail)

    visible: failed
    implicitHeight: failed ? Math.max(symbol.height, texts.implicitHeight) : 0

    LFSymbol {
        id: symbol
        objectName: "supportFailureSymbol"
        y: 1
        name: "exclamationmark.circle.fill"
        pointSize: 12
        color: Qt.rgba(217 / 255, 72 / 255, 62 / 255, 1)
    }

    Column {
        id: texts
        x: symbol.width + 8
        width: Math.max(0, root.width - x - (emailButton.visible ? emailButton.width + 4 : 0))
        spacing: 4

        LFText {
            objectName: "supportFailureMessage"
            width: parent.width
            size: 12
            text: root.message
            textFormat: Text.PlainText
            color: LFTheme.lfSecondaryText
            wrapMode: Text.Wrap
        }
        LFText {
            objectName: "supportFailureNote"
            visible: root.note.length > 0
            width: parent.width
            size: 12
            text: root.note
            textFormat: Text.PlainText
            color: LFTheme.lfSecondaryText
            wrapMode: Text.Wrap
        }
    }

    T.AbstractButton {
        id: emailButton
        focusPolicy: Qt.TabFocus
        objectName: "supportFailureEmail"
        anchors.right: parent.right
        visible: root.hasMail
        implicitWidth: emailLabel.implicitWidth
        implicitHeight: emailLabel.implicitHeight
        text: "Email instead"
        Accessible.name: text
        onClicked: root.emailRequested(root.mail)

        contentItem: LFText {
            id: emailLabel
            size: 12
            text: emailButton.text
            color: LFTheme.lfLink
        }
    }
}
