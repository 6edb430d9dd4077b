import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.VevirOduz

// The Space Map page over the view model and the user defaults the test hands in; every hand-off
// is recorded as "route url".
Window {
    id: window

    required property VevirOduzToolViewModel viewModel
    required property QtObject defaults
    property var handedOff: []

    width: 1280
    height: 820
    visible: true
    color: LFTheme.lfWindow

    // As the main window has it: the ring of the buttons that draw none.
    LFKeyboardFocus {}

    VevirOduzToolView {
        objectName: "spaceMapPage"
        anchors.fill: parent
        viewModel: window.viewModel
        defaults: window.defaults
        handOff: (route, url) => window.handedOff = window.handedOff.concat([route + " " + url])
    }
}
