import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Photos

// The Similar Photos page over the test's view model and folders, for the offscreen test and for
// looking at it.
Window {
    id: gallery

    property QtObject viewModel
    property var authorizedRoots

    width: 1240
    height: 800
    visible: true
    title: "Similar Photos page"
    color: LFTheme.lfWindow

    SimilarPhotosView {
        objectName: "similarPhotosView"
        anchors.fill: parent
        viewModel: gallery.viewModel
        authorizedRoots: gallery.authorizedRoots
    }

    // As the main window has it: the ring of the page's own buttons, and Tab scrolls to them.
    LFKeyboardFocus {}
}
