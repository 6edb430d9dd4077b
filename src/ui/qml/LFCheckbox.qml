import QtQuick
import Corvane.UI

// The tick box of a result row or group. It only draws: callers put it in a button and
// change its checkState themselves. (Item already has a "state", hence checkState.)
Item {
    id: root

    enum State { Off, On, Mixed }

    property int checkState: LFCheckbox.Off
    property real size: 18

    readonly property bool filled: checkState !== LFCheckbox.Off
    // Eased from one state to the next; a change of look applies at once.
    property real fillAmount: filled ? 1 : 0
    Behavior on fillAmount { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad } }

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    LFColor {
        id: offBorder
        light: "#C4C4BE"
        dark: "#45454B"
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 0.33 * root.size
        color: LFTheme.mix(LFTheme.lfCard, LFTheme.lfSelected, root.fillAmount)
        border.width: 1.5
        border.color: LFTheme.mix(offBorder.value, LFTheme.lfSelected, root.fillAmount)
    }

    // The mark is made the first time its box is ticked: most boxes of a long list never are.
    property bool markMade: checkState === LFCheckbox.On
    onCheckStateChanged: {
        if (checkState === LFCheckbox.On)
            markMade = true
    }
    // Whether the box is built: a mark made after that came from a tick.
    property bool built: false
    Component.onCompleted: built = true

    Loader {
        anchors.centerIn: parent
        active: root.markMade
        sourceComponent: LFSymbol {
            objectName: "checkmark"
            name: "checkmark"
            pointSize: 0.48 * root.size
            weight: Font.Black
            color: "white"
            opacity: root.checkState === LFCheckbox.On ? 1 : 0
            Behavior on opacity {
                id: fade
                NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad }
            }
            // Made by a tick, it fades in as it would have had it been there all along; made
            // for a box ticked from the start, it shows at once.
            Component.onCompleted: {
                if (root.built) {
                    fade.enabled = false
                    opacity = 0
                    fade.enabled = true
                    opacity = Qt.binding(() => root.checkState === LFCheckbox.On ? 1 : 0)
                }
            }
        }
    }

    Rectangle {
        objectName: "mixedDash"
        anchors.centerIn: parent
        width: 0.45 * root.size
        height: 2
        radius: 1
        color: "white"
        opacity: root.checkState === LFCheckbox.Mixed ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad } }
    }
}
