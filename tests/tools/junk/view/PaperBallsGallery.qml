import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Junk

// The paper-balls folder in the phase the test sets.
Window {
    id: gallery

    property int phase: PaperBallsFolder.Idle
    property real freedBytes: 0
    property string idleTag: ""

    width: 500
    height: 480
    visible: true
    color: LFTheme.lfWindow

    PaperBallsFolder {
        objectName: "paperBalls"
        anchors.fill: parent
        phase: gallery.phase
        freedBytes: gallery.freedBytes
        idleTag: gallery.idleTag
    }
}
