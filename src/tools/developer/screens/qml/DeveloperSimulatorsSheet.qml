import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Developer

// The sheet that hosts the simulator screen over the Developer Files page: 640 × 620 whatever
// the window, the screen scrolling without indicators above a "Done" bar. It keeps nothing of
// its own; the view model is the page's, so what changes here shows there at once.
Popup {
    id: root

    required property SimulatorManagementViewModel viewModel

    objectName: "simulatorsSheet"
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    // Each opening starts on the sheet itself, not on the control that had the focus when it last
    // closed, so no key presses a control the keyboard has not shown.
    onOpened: contentItem.forceActiveFocus()
    anchors.centerIn: Overlay.overlay
    width: 640
    height: 620
    padding: 0

    background: Rectangle {
        color: LFTheme.lfWindow
        radius: 12
    }

    SimulatorScreenModel {
        id: screen
        viewModel: root.viewModel
    }

    contentItem: LFRemovePresenter {
        presentation: screen.removal

        Column {
            anchors.fill: parent
            spacing: 0

            ScrollView {
                id: scroller
                objectName: "simulatorsScroll"
                width: parent.width
                height: parent.height - divider.height - doneBar.height
                clip: true
                contentWidth: availableWidth
                // Shown at rest while the simulators are taller than the sheet.
                ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                Item {
                    width: scroller.availableWidth
                    implicitHeight: manager.height + 48

                    SimulatorManagementView {
                        id: manager
                        x: 24
                        y: 24
                        width: parent.width - 48
                        screen: screen
                    }
                }
            }
            Rectangle {
                id: divider
                width: parent.width
                height: 1
                color: LFTheme.lfHairline
            }
            Item {
                id: doneBar
                objectName: "doneBar"
                width: parent.width
                height: done.height + 32

                LFPrimaryButton {
                    id: done
                    objectName: "doneButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Done"
                    onClicked: root.close()
                }
            }
        }
    }
}
