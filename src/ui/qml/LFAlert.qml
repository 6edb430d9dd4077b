import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A small modal alert over the window: a title, a message, a confirming button and a
// cancelling one. Either button closes it, after its own signal: an owner that forgets its
// question when the alert closes has still heard the answer. A message longer than the window
// has room for scrolls, its bar in the card's margin, so the buttons stay in the window.
T.Popup {
    id: popup

    property string title: ""
    property string message: ""
    property string confirmTitle: "OK"
    property string cancelTitle: "Cancel"
    // False for an alert that only tells: its one button closes it.
    property bool hasCancel: true

    signal confirmed()
    signal cancelled()

    parent: T.Overlay.overlay
    modal: true
    dim: true
    // Takes the keyboard while open, so Escape reaches it: the cancelling button's role.
    focus: true
    anchors.centerIn: parent
    width: 300
    padding: 20
    // A template popup has no height of its own: the card takes its content's, plus padding.
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    closePolicy: T.Popup.CloseOnEscape
    // Each opening starts on the confirming button, outlined as the keyboard's, whatever had the
    // focus when it last closed: Return answers the alert, and never presses a button the
    // keyboard has not shown.
    onOpened: confirmButton.forceActiveFocus(Qt.TabFocusReason)

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }

    // What the window leaves the message beside the title and the buttons, 20 points from its
    // edges.
    readonly property real messageRoom: Math.max(60, (parent ? parent.height : 0) - 40 - topPadding - bottomPadding
                                                         - titleText.implicitHeight - buttons.implicitHeight
                                                         - 2 * 10)

    background: LFCardSurface {
        id: card
        objectName: "alertCard"
        cornerRadius: 14
    }

    contentItem: Column {
        objectName: "alertContent"
        spacing: 10

        Text {
            id: titleText
            objectName: "alertTitle"
            width: popup.availableWidth
            text: popup.title
            font.pixelSize: LFTheme.fontBody
            font.weight: Font.Bold
            color: LFTheme.lfPrimaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Flickable {
            id: messageScroll
            objectName: "alertMessageScroll"
            width: popup.availableWidth
            height: Math.min(messageText.implicitHeight, popup.messageRoom)
            contentWidth: width
            contentHeight: messageText.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: LFScrollBar {
                parent: card
                x: card.width - width - 7
                y: popup.topPadding + messageScroll.y
                width: 7
                height: messageScroll.height
            }

            Text {
                id: messageText
                objectName: "alertMessage"
                width: messageScroll.width
                text: popup.message
                font.pixelSize: LFTheme.fontCallout
                color: LFTheme.lfSecondaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
        Row {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            topPadding: 6

            LFSecondaryButton {
                objectName: "alertCancel"
                visible: popup.hasCancel
                text: popup.cancelTitle
                onClicked: {
                    popup.cancelled()
                    popup.close()
                }
            }
            LFSecondaryButton {
                id: confirmButton
                objectName: "alertConfirm"
                text: popup.confirmTitle
                onClicked: {
                    popup.confirmed()
                    popup.close()
                }
            }
        }
    }
}
