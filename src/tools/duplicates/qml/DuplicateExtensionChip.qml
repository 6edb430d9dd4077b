import QtQuick
import Corvane.UI
import Corvane.Tools.Duplicates

// A small label with a file's type: its extension in capitals, cut to four letters ("FILE"
// without one), white on the colour the drawn file icon gives that type.
Rectangle {
    id: root

    // Without the dot; may be empty.
    property string fileExtension: ""

    readonly property string label: DuplicateViews.chipLabel(fileExtension)

    implicitWidth: Math.max(34, chipText.implicitWidth + 8)
    implicitHeight: chipText.implicitHeight + 10
    width: implicitWidth
    height: implicitHeight
    radius: 7
    color: LFIcons.fileTint(fileExtension)
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    LFText {
        id: chipText
        objectName: "chipText"
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        family: LFTheme.monoFamily
        size: 10
        weight: Font.Bold
        color: "white"
    }
}
