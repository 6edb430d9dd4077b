import QtQuick
import Corvane.UI

// A card of the Mac Health page: its rows stacked without spacing on the card colour, corner
// radius 22, with a soft shadow (black at 6 %, 18 across, 10 down).
Item {
    id: root

    default property alias rows: column.data

    implicitHeight: column.implicitHeight

    LFShadow {
        anchors.fill: parent
        cornerRadius: 22
        radius: 18
        offsetY: 10
        color: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        anchors.fill: parent
        radius: 22
        color: LFTheme.lfCard
    }
    Column {
        id: column
        width: parent.width
        spacing: 0
    }
}
