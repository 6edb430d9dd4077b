import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.VevirOduz

// The ringed-planet folder in the phase and with the tag the test sets.
Window {
    id: window

    property bool scanning: false
    property var tag: undefined

    width: 500
    height: 480
    visible: true
    color: LFTheme.lfWindow

    RingedPlanetFolder {
        objectName: "planetFolder"
        anchors.fill: parent
        phase: window.scanning ? RingedPlanetFolder.Scanning : RingedPlanetFolder.Idle
        idleTag: window.tag
    }
}
