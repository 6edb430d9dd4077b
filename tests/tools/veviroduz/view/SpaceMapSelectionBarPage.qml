import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.VevirOduz

// The Space Map's bottom bar at the foot of a page, under the remove dialog's presenter, over the
// removal model the test hands in.
Window {
    id: page

    required property SpaceMapRemovalModel removal

    width: 900
    height: 640
    visible: true
    color: LFTheme.lfWindow

    LFRemovePresenter {
        objectName: "presenter"
        anchors.fill: parent
        presentation: page.removal.presentation

        Item {
            anchors.fill: parent

            SpaceMapSelectionBar {
                objectName: "selectionBar"
                anchors.bottom: parent.bottom
                width: parent.width
                removal: page.removal
            }
        }
    }
}
