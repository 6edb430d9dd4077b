import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Duplicates

// The Duplicates page over the window's own background, on the view model and the defaults the
// test gives.
Window {
    id: gallery

    required property DuplicateFinderViewModel viewModel
    required property QtObject defaults

    width: 1100
    height: 760
    visible: true
    color: LFTheme.lfWindow

    // As the main window has it: the ring of the buttons that draw none.
    LFKeyboardFocus {}

    DuplicateFinderView {
        objectName: "duplicateFinderView"
        anchors.fill: parent
        viewModel: gallery.viewModel
        defaults: gallery.defaults
    }
}
