import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    title: "Corvane"
    width: 1236
    height: 757
    visible: true

    Label {
        anchors.centerIn: parent
        text: "Corvane"
        font.pixelSize: 28
    }
}
