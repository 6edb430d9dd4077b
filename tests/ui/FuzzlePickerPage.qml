import QtQuick
import QtQuick.Window
import Corvane.UI

// The style picker narrower than its strip of tiles, bound to two values of the page as the
// settings window binds it to its settings.
Window {
    id: page

    property int style: FuzzleLook.Coral
    property int size: FuzzleLook.Small

    width: 540
    height: 320
    visible: true
    title: "Mascot style picker"
    color: LFTheme.lfWindow

    // Keeps the manual clock ticking between plays, as a screen's frames would.
    property real clockKeeper: 0
    NumberAnimation on clockKeeper {
        from: 0
        to: 1
        duration: 1000
        loops: Animation.Infinite
    }

    // Counts the wheel turns the picker passes on, which the settings window's scroll view
    // would take.
    property int wheelsPassedOn: 0
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: page.wheelsPassedOn++
    }

    FuzzleSpotlight {
        objectName: "spotlight"
        x: 30
        y: 20
        width: 480
        style: page.style
        size: page.size
        onStylePicked: (style) => page.style = style
        onSizePicked: (size) => page.size = size
    }
}
