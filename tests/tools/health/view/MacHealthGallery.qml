import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Health

// The Mac Health page over the models the test gives, in a window of the main window's size;
// the routes it asks for are kept in order.
Window {
    id: gallery

    required property QtObject health
    property QtObject performance: null
    property QtObject tuneUp: null
    property bool appStoreEdition: false
    property var routes: []

    width: 1000
    height: 1000
    visible: true
    title: "Mac Health"
    color: LFTheme.lfWindow

    MacHealthView {
        objectName: "macHealthView"
        anchors.fill: parent
        health: gallery.health
        performance: gallery.performance
        tuneUp: gallery.tuneUp
        appStoreEdition: gallery.appStoreEdition
        navigate: route => gallery.routes = gallery.routes.concat([route])
    }

    // As the main window has it: the ring of the page's own buttons, and Tab scrolls to them.
    LFKeyboardFocus {}
}
