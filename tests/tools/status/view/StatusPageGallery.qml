import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Status

// The Status page over the test's model, for the offscreen test and for looking at it.
Window {
    id: gallery

    property StatusModel model
    property var storage: null
    property string openedRoute

    width: 1180
    height: 900
    visible: true
    title: "Status page"
    color: LFTheme.lfWindow

    StatusView {
        objectName: "statusView"
        anchors.fill: parent
        model: gallery.model
        storage: gallery.storage
        navigate: route => gallery.openedRoute = route
    }
}
