import QtQuick
import Corvane.UI

// The sign between the two copies of a pair: "=" on a pale green disc over "byte for byte".
Column {
    id: root

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: "Identical, byte for byte"

    LFColor { id: folderGreen; builder: LFColor.Folder; folder: "green" }
    LFColor { id: paleGreen; builder: LFColor.DeskCard; light: "#DDF1E6"; dark: "#20372D"; hue: "#167A47" }

    Rectangle {
        objectName: "equalsDisc"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 46
        height: 46
        radius: 23
        color: paleGreen.value
        Accessible.ignored: true

        Text {
            anchors.centerIn: parent
            text: "="
            textFormat: Text.PlainText
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: folderGreen.value
        }
    }
    Text {
        objectName: "byteForByte"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "byte for\nbyte"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font.family: LFTheme.serifFamily
        font.italic: true
        font.pixelSize: 15
        color: folderGreen.value
        Accessible.ignored: true
    }
}
