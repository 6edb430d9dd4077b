pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// A byte size or a count that keeps changing during a scan: its changed digits roll to
// each new value, at most on every half-second tick. While the number is 0 an optional
// start text (a dash, say) stands in; the first number replaces it with a short fade.
Item {
    id: root

    property real value: 0
    // "bytes" or "count".
    property string format: "count"
    property int alignment: Qt.AlignLeft | Qt.AlignVCenter
    // Empty: no start text.
    property string startText: ""
    property bool fadesStartText: false
    property font font: Qt.font({ pixelSize: LFTheme.fontBody })
    property color color: LFTheme.lfPrimaryText

    readonly property string text: numberState.showsStart ? startText : numberState.text
    readonly property var rollSpring: LFMotion.spring(0.38, 0.9)

    implicitWidth: Math.max(number.implicitWidth, start.implicitWidth)
    implicitHeight: metrics.height

    RollingNumberState {
        id: numberState
        value: root.value
        format: root.format === "bytes" ? RollingNumberState.Bytes : RollingNumberState.Count
        hasStartText: root.startText.length > 0

        property real lastDisplayed: displayed
        property int direction: 1
        onDisplayChanged: {
            direction = displayed < lastDisplayed ? -1 : 1
            lastDisplayed = displayed
        }
    }
    Component.onCompleted: numberState.appear()
    Component.onDestruction: numberState.disappear()

    FontMetrics {
        id: metrics
        font: root.font
    }

    function horizontalPlace(contentWidth) {
        if (alignment & Qt.AlignRight)
            return width - contentWidth
        if (alignment & Qt.AlignHCenter)
            return (width - contentWidth) / 2
        return 0
    }
    function verticalPlace(contentHeight) {
        if (alignment & Qt.AlignTop)
            return 0
        if (alignment & Qt.AlignBottom)
            return height - contentHeight
        return (height - contentHeight) / 2
    }

    // Between the start text and the number: 0 shows the start text, 1 the number.
    property real numberShown: numberState.showsStart ? 0 : 1
    Behavior on numberShown {
        enabled: numberState.reveal !== RollingNumberState.Instantly && !LFMotion.reduceMotion
        NumberAnimation { duration: 350; easing.type: Easing.OutCubic }
    }

    Text {
        id: start
        objectName: "startText"
        x: root.horizontalPlace(implicitWidth)
        y: root.verticalPlace(implicitHeight) - 0.4 * implicitHeight * root.numberShown
        visible: root.startText.length > 0 && root.numberShown < 1
        opacity: 1 - root.numberShown
        text: root.startText
        textFormat: Text.PlainText
        font: root.font
        color: root.fadesStartText ? Qt.rgba(LFTheme.lfPrimaryText.r, LFTheme.lfPrimaryText.g,
                                             LFTheme.lfPrimaryText.b, 0.16) : root.color
    }

    Row {
        id: number
        objectName: "numberText"
        x: root.horizontalPlace(implicitWidth)
        y: root.verticalPlace(metrics.height) + 0.4 * metrics.height * (1 - root.numberShown)
        opacity: root.numberShown
        visible: root.numberShown > 0
        // Cells count from the right, so the units and the last digits keep their places
        // while the number grows.
        layoutDirection: Qt.RightToLeft

        Repeater {
            model: numberState.text.length

            delegate: Item {
                id: cell

                required property int index
                readonly property string character: numberState.text.charAt(numberState.text.length - 1 - index)
                readonly property bool digit: character >= "0" && character <= "9"
                property string previous: character
                // 0 when the roll starts, 1 when the new character has arrived.
                property real roll: 1
                property int direction: 1

                width: digit ? metrics.advanceWidth("0") : metrics.advanceWidth(character)
                height: metrics.height
                clip: roll < 1

                onCharacterChanged: {
                    if (numberState.reveal === RollingNumberState.Rolled && !LFMotion.reduceMotion) {
                        direction = numberState.direction
                        rolling.stop()
                        roll = 0
                        rolling.start()
                    } else {
                        previous = character
                        roll = 1
                    }
                }

                SpringAnimation {
                    id: rolling
                    target: cell
                    property: "roll"
                    to: 1
                    spring: root.rollSpring.spring
                    damping: root.rollSpring.damping
                    epsilon: 0.002
                    onFinished: cell.previous = cell.character
                }

                Text {
                    y: -cell.direction * cell.roll * cell.height
                    visible: cell.roll < 1
                    opacity: 1 - cell.roll
                    text: cell.previous
                    font: root.font
                    color: root.color
                }
                Text {
                    y: cell.direction * (1 - cell.roll) * cell.height
                    opacity: Math.min(1, cell.roll)
                    text: cell.character
                    font: root.font
                    color: root.color
                }
            }
        }
    }
}
