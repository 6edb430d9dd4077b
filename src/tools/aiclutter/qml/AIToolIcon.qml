import QtQuick
import Corvane.UI
import Corvane.Tools.AIClutter

// The square that stands for an AI tool: its installed application's icon, else a tile in
// the tool's colour with its monogram.
Item {
    id: root

    property int tool: AIClutterViewModel.Claude
    property real size: 26

    // Looked up once per tool for the whole process.
    readonly property var icon: AIClutterArt.toolIcon(tool)
    readonly property bool showsApplicationIcon: applicationIcon.status === Image.Ready

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    Image {
        id: applicationIcon
        objectName: "toolApplicationIcon"
        anchors.fill: parent
        visible: root.showsApplicationIcon
        source: root.icon.source
        sourceSize: Qt.size(root.size * 2, root.size * 2)
        fillMode: Image.Stretch
        smooth: true
        mipmap: true
    }
    Rectangle {
        objectName: "toolMonogramTile"
        anchors.fill: parent
        visible: !root.showsApplicationIcon
        radius: root.size * 0.28
        color: root.icon.tint

        LFText {
            objectName: "toolMonogramLetters"
            anchors.centerIn: parent
            text: root.icon.letters
            textFormat: Text.PlainText
            size: root.size * 0.4
            weight: Font.Bold
            family: LFTheme.monoFamily
            color: "white"
        }
    }
}
