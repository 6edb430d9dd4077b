import QtQuick
import Corvane.UI

// The letter tile that stands in for a removed app's icon: the app is gone, so there is none to
// show. The letter is the first one of the name inside any punctuation, upper-cased.
Item {
    id: root

    property string letter
    property real size: 44

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    LFColor { id: top; light: "#BDBDB8"; dark: "#45454B" }
    LFColor { id: bottom; light: "#9C9C97"; dark: "#6E6E74" }

    Rectangle {
        anchors.fill: parent
        radius: 0.26 * root.size
        gradient: Gradient {
            GradientStop { position: 0; color: top.value }
            GradientStop { position: 1; color: bottom.value }
        }
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.35)
    }
    LFText {
        objectName: "ghostLetter"
        anchors.centerIn: parent
        text: root.letter
        textFormat: Text.PlainText
        size: 0.4 * root.size
        weight: Font.Bold
        color: "white"
    }
}
