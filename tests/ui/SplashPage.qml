import QtQuick
import QtQuick.Window
import Corvane.UI

// The launch splash in a 1000 x 700 window, counting its finishes; showing turns it off and on
// as the root view does.
Window {
    id: window
    width: 1000
    height: 700
    visible: true
    title: "Splash"
    color: LFTheme.lfWindow

    property bool showing: true
    property int finishes: 0

    Loader {
        objectName: "splashLoader"
        anchors.fill: parent
        active: window.showing
        sourceComponent: SplashView {
            objectName: "splashView"
            onFinish: window.finishes += 1
        }
    }
}
