import QtQuick
import Corvane.UI

// "Start over" on a results page: asks first when the user has ticked something, since the
// ticks and results go away (nothing on disk is touched).
LFSecondaryButton {
    id: control

    property int tickedCount: 0
    property bool isDisabled: false
    readonly property bool confirms: alert.opened
    readonly property string confirmationMessage: "The " + tickedCount + " item" + (tickedCount === 1 ? "" : "s")
        + " you ticked will be unticked and these results cleared. Nothing is deleted."

    // The caller's start-over work: clear the ticks and the results.
    signal startOver()

    text: "Start over"
    systemImage: "arrow.counterclockwise"
    enabled: !isDisabled
    opacity: (!isDisabled) ? 1 : 0.45

    onClicked: {
        if (tickedCount < 1)
            control.startOver()
        else
            alert.open()
    }

    LFAlert {
        id: alert
        objectName: "startOverAlert"
        title: "Start over?"
        message: control.confirmationMessage
        confirmTitle: "Start over"
        cancelTitle: "Keep results"
        onConfirmed: control.startOver()
    }
}
