import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A small modal alert over the window: a title, a message, a confirming button and a
// cancelling one. Either button closes it.
T.Popup {
    id: popup

    property string title: ""
    property string message: ""
    property string confirmTitle: "OK"
    property string cancelTitle: "Cancel"

    signal confirmed()
    signal cancelled()

    parent: T.Overlay.overlay
    modal: true
    dim: true
    anchors.centerIn: parent
    width: 300
    padding: 20
    closePolicy: T.Popup.CloseOnEscape

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }

    background: LFCardSurface { cornerRadius: 14 }

    contentItem: Column {
        spacing: 10

        Text {
            width: parent.width
            text: popup.title
            font.pixelSize: LFTheme.fontBody
            font.weight: Font.Bold
            color: LFTheme.lfPrimaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: popup.message
            font.pixelSize: LFTheme.fontCallout
            color: LFTheme.lfSecondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            topPadding: 6

            LFSecondaryButton {
                objectName: "alertCancel"
                text: popup.cancelTitle
                onClicked: {
                    popup.close()
                    popup.cancelled()
                }
            }
            LFSecondaryButton {
                objectName: "alertConfirm"
                text: popup.confirmTitle
                onClicked: {
                    popup.close()
                    popup.confirmed()
                }
            }
        }
    }
}
