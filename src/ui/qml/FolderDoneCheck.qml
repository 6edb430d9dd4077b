import QtQuick
import Corvane.UI

// The green check badge of a finished scene, 34k across, ringed in the window colour.
// Hidden it keeps its size but draws nothing; the scene animates shown.
Item {
    id: root

    property real k: 1
    property bool shown: true

    width: 34 * k
    height: 34 * k

    LFColor {
        id: green
        builder: LFColor.DeskTinted
        light: "#167A47"
    }

    Item {
        anchors.fill: parent
        scale: root.shown ? 1 : 0.01
        opacity: root.shown ? 1 : 0

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: green.value
            border.color: LFTheme.lfWindow
            border.width: 3 * root.k
        }
        LFSymbol {
            anchors.centerIn: parent
            name: "checkmark"
            pointSize: 15 * root.k
            weight: Font.Black
            color: "white"
        }
    }
}
