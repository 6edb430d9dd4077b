import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.TuneUp

// The Tune-up page over the test's model, for the offscreen test and for looking at it.
Window {
    id: gallery

    property TuneUpModel model

    width: 1100
    height: 820
    visible: true
    title: "Tune-up page"
    color: LFTheme.lfWindow

    // As the main window has it: the ring of the buttons that draw none.
    LFKeyboardFocus {}

    TuneUpView {
        objectName: "tuneUpView"
        anchors.fill: parent
        model: gallery.model
    }
}
