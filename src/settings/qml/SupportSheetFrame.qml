import QtQuick
import Corvane.UI

// The frame of a support sheet: its content in a column on the window colour, at a fixed width;
// the height follows the content.
Rectangle {
    id: root

    property real sheetWidth: 470
    default property alias content: column.data

    width: sheetWidth
    implicitWidth: sheetWidth
    implicitHeight: column.implicitHeight + 22 + 18
    height: implicitHeight
    color: LFTheme.lfWindow
    radius: 12

    Column {
        id: column
        x: 22
        y: 22
        width: root.width - 44
        spacing: 12
    }
}
