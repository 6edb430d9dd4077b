import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.SmartScan

// A stand-in page under the Smart Scan clean confirmation, over a controller the test made.
Window {
    id: window

    property SmartCleanController controller

    width: 1000
    height: 760
    visible: true
    title: "Smart Scan"
    color: LFTheme.lfWindow

    // As the main window has it: the ring of the buttons that draw none.
    LFKeyboardFocus {}

    SmartCleanConfirmationDialog {
        objectName: "cleanConfirmation"
        anchors.fill: parent
        controller: window.controller
        focus: true

        Rectangle {
            objectName: "pageContent"
            anchors.fill: parent
            color: "transparent"
        }
    }
}
