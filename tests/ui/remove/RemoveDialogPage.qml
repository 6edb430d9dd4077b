import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.UI.Remove

// A page with the remove dialog presented over it, for the offscreen rendering tests.
Window {
    id: window

    property QtObject presentation
    property int pageClicks: 0
    property int terminations: 0

    width: 760
    height: 760
    visible: true
    title: "Remove dialog"
    color: LFTheme.lfWindow

    LFRemovePresenter {
        objectName: "presenter"
        anchors.fill: parent
        presentation: window.presentation

        Column {
            anchors.fill: parent
            anchors.margins: 32
            spacing: 12
            Repeater {
                model: 8
                Rectangle {
                    required property int index
                    width: 680
                    height: 64
                    radius: 14
                    color: LFTheme.lfCard
                    Text {
                        anchors.centerIn: parent
                        text: "Result row " + (parent.index + 1)
                        color: LFTheme.lfPrimaryText
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: window.pageClicks += 1
                    }
                }
            }
            Row {
                spacing: 16
                LFQuitsAppTag {
                    objectName: "quitsTag"
                    appName: "Warp"
                }
                LFHeldAppIcons {
                    objectName: "fiveIcons"
                    bundles: ["", "", "", "", ""]
                    size: 24
                }
                LFHeldAppIcons {
                    objectName: "noIcons"
                    bundles: []
                    size: 24
                }
                // A control of the page under the dialog, which the keyboard must not reach.
                LFSecondaryButton {
                    objectName: "pageButton"
                    text: "Page"
                    onClicked: window.pageClicks += 1
                }
            }
        }

        LFApplicationTerminationWatcher {
            onApplicationTerminated: window.terminations += 1
        }
    }
}
