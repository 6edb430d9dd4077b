import QtQuick
import Corvane.UI
import Corvane.Settings

// The thank-you view that replaces a sheet's form once the report was taken: the happy mascot,
// the report's id, and "Done" (Return). It says `done` by itself 6 s after it was first shown,
// and once more when it goes away before then; the owner's close must bear a second call.
Column {
    id: root

    property string reportID: ""
    property int fuzzleStyle: FuzzleLook.Coral

    signal done()

    spacing: 6
    topPadding: 10
    bottomPadding: 10

    SupportSentCountdown {
        id: countdown
        seconds: 6
        onElapsed: root.done()
    }

    CorvaneFigure {
        objectName: "supportSentFigure"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 76
        height: 76
        eyes: FuzzleEyes.Happy
        look: Qt.point(0, 0)
        style: root.fuzzleStyle
    }
    LFText {
        objectName: "supportSentTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        size: 17
        weight: Font.DemiBold
        text: "Sent. Thank you!"
        color: LFTheme.lfPrimaryText
    }
    LFText {
        objectName: "supportSentText"
        width: root.width
        size: 12
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        color: LFTheme.lfSecondaryText
        text: "A person reads every one.<br>If you write again about this, mention <font face=\"" + LFTheme.monoFamily
              + "\" color=\"" + LFTheme.lfPrimaryText + "\">" + root.escaped(root.reportID) + "</font>."
    }
    Item {
        width: root.width
        height: doneButton.implicitHeight + 8

        LFPrimaryButton {
            id: doneButton
            objectName: "supportSentDone"
            y: 8
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Done"
            onClicked: root.done()
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.visible
        onActivated: root.done()
    }

    // The form's message box may still hold the focus while hidden, and it would keep Return
    // for itself; the view takes the focus so Return reaches Done.
    Component.onCompleted: root.forceActiveFocus()
    Component.onDestruction: if (!countdown.hasElapsed) root.done()

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
