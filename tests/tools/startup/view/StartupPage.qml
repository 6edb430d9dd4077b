import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Startup

// The Startup Items page over the two view models the test made.
Window {
    id: host

    required property LoginItemsViewModel loginItems
    required property BackgroundItemsViewModel backgroundItems

    width: 1280
    height: 820
    visible: true
    color: LFTheme.lfWindow

    StartupItemsView {
        objectName: "page"
        anchors.fill: parent
        loginItems: host.loginItems
        backgroundItems: host.backgroundItems
    }

    LFKeyboardFocus {}
}
