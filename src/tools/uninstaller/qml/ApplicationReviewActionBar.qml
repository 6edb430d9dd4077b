import QtQuick
import Corvane.UI
import Corvane.Tools.Uninstaller

// The foot of the review: while the app is open, the offer to quit it here first; once it is
// closed, the button that opens the remove dialog for the ticked places. The two cross-fade
// when the app stops running.
Item {
    id: root

    required property ApplicationReview review
    required property AppUninstallerViewModel viewModel
    required property ApplicationRemoveConfirmation confirmation

    readonly property bool running: review.isRunning

    implicitHeight: Math.max(openPart.implicitHeight, closedPart.implicitHeight)


    component Part: Item {
        property bool shown: false

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        opacity: shown ? 1 : 0
        visible: opacity > 0
        enabled: shown

        Behavior on opacity {
            NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
        }
    }

    Part {
        id: openPart
        objectName: "quitFirstPart"
        shown: root.running
        implicitHeight: Math.max(openTexts.implicitHeight, quitButton.implicitHeight)

        Column {
            id: openTexts

            anchors.left: parent.left
            anchors.right: quitButton.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "openSentence"
                width: parent.width
                text: root.review.openSentence
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: LFTheme.lfSecondaryText
                font.pixelSize: 12
            }
            Text {
                objectName: "didNotQuitSentence"
                width: parent.width
                visible: root.review.quitDidNotFinish
                text: root.review.didNotQuitSentence
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: LFTheme.lfOrange
                font.pixelSize: 12
            }
        }
        LFSecondaryButton {
            id: quitButton
            objectName: "quitButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            systemImage: "power"
            text: root.review.quitButtonTitle
            enabled: root.review.canQuit
            opacity: root.review.isQuitting ? 0.6 : 1
            onClicked: root.viewModel.quit()
        }
    }

    Part {
        id: closedPart
        objectName: "removePart"
        shown: !root.running
        implicitHeight: Math.max(closedTexts.implicitHeight, removeButton.implicitHeight)

        Column {
            id: closedTexts

            anchors.left: parent.left
            anchors.right: removeButton.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: "Next, choose Move to Trash or Delete permanently."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: LFTheme.lfSecondaryText
                font.pixelSize: 12
            }
            Text {
                width: parent.width
                text: "Files shared with other apps are kept."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: LFTheme.lfSecondaryText
                font.pixelSize: 12
            }
        }
        LFPrimaryButton {
            id: removeButton
            objectName: "removeButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.review.removeButtonTitle
            enabled: root.review.hasSelection
            opacity: root.review.hasSelection ? 1 : 0.4
            onClicked: root.confirmation.present()
        }
    }
}
