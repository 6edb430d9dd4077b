import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A hairline between groups of commands.
T.MenuSeparator {
    implicitWidth: 200
    implicitHeight: 9
    topPadding: 4
    bottomPadding: 4
    contentItem: Rectangle {
        implicitHeight: 1
        height: 1
        color: LFTheme.lfHairline
    }
}
