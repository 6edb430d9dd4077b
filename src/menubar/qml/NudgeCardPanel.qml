import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.MenuBar

// The floating card's own window: the card with a transparent border of `margin` on every side
// for its shadow. It stays above other windows and never takes the focus, so the application
// in front keeps it; a first click still reaches the card's buttons.
Window {
    id: panel

    property real margin: 24
    property string kind: "storage"
    property string nudgeKey: ""
    property string title: ""
    property string message: ""
    property var emphasis: []
    property string actionTitle: ""
    property string appPath: ""
    readonly property alias card: card

    // The card's four signals; a window has a close() of its own.
    signal cardAction()
    signal cardNotNow()
    signal cardClose()
    signal cardTurnOff()

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
    color: "transparent"
    width: card.width + 2 * margin
    height: card.implicitHeight + 2 * margin
    LFAppearanceModifier.usesEnvironment: true

    NudgeCardView {
        id: card
        objectName: "nudgeCardView"
        x: panel.margin
        y: panel.margin
        height: implicitHeight
        isFloating: true
        menuInset: panel.margin
        kind: panel.kind
        nudgeKey: panel.nudgeKey
        title: panel.title
        message: panel.message
        emphasis: panel.emphasis
        actionTitle: panel.actionTitle
        appPath: panel.appPath
        onAction: panel.cardAction()
        onNotNow: panel.cardNotNow()
        onClose: panel.cardClose()
        onTurnOff: panel.cardTurnOff()
    }
}
