import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.MenuBar

// One nudge card as the test sets it up; its signals are recorded in calls.
Window {
    id: gallery

    property bool isFloating: true
    property string kind: "trash"
    property string nudgeKey: "trash"
    property string title: "Your Trash holds 6 GB"
    property string message: "Emptying it frees 6 GB for good. Review it in System Junk."
    property var emphasis: ["6 GB"]
    property string actionTitle: "Review"
    property string appPath: ""
    property var calls: []

    function record(call) {
        calls = calls.concat([call])
    }

    width: 420
    height: 320
    visible: true
    color: LFTheme.lfWindow

    NudgeCardView {
        objectName: "card"
        x: 40
        y: 40
        isFloating: gallery.isFloating
        kind: gallery.kind
        nudgeKey: gallery.nudgeKey
        title: gallery.title
        message: gallery.message
        emphasis: gallery.emphasis
        actionTitle: gallery.actionTitle
        appPath: gallery.appPath
        onAction: gallery.record("action")
        onNotNow: gallery.record("notNow")
        onClose: gallery.record("close")
        onTurnOff: gallery.record("turnOff")
    }
}
