import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI

// The camera-and-microphone row: a dot that turns green while either is in use, the row's
// text, and the "Keep awake" switch. The switch shows isKeepingAwake, never its own idea of
// it: a flip asks setKeepAwake and the switch then follows what the model reports, so a hold
// the system refuses leaves it off.
RowLayout {
    id: root

    property bool cameraInUse: false
    property bool microphoneInUse: false
    property string text: "Camera & mic not in use"
    property bool isKeepingAwake: false
    property var setKeepAwake: on => {}
    readonly property string help: "Stops the display and Mac from sleeping while Corvane is open"

    spacing: 14

    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: idleDot; light: "#C9C9C3"; dark: "#45454B" }
    LFColor { id: rowInk; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: offTrack; light: "#D6D6D1"; dark: "#3A3A40" }

    Row {
        Layout.alignment: Qt.AlignVCenter
        spacing: 6

        Rectangle {
            objectName: "inUseDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 3.5
            color: root.cameraInUse || root.microphoneInUse ? green.value : idleDot.value
        }
        LFText {
            objectName: "inUseText"
            anchors.verticalCenter: parent.verticalCenter
            size: 12
            color: rowInk.value
            text: root.text
        }
    }
    Item {
        Layout.fillWidth: true
    }
    T.Switch {
        id: keepAwake
        objectName: "keepAwakeSwitch"
        Layout.alignment: Qt.AlignVCenter
        text: "Keep awake"
        checked: root.isKeepingAwake
        hoverEnabled: true
        spacing: 6
        implicitWidth: implicitContentWidth + implicitIndicatorWidth + spacing
        implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight)
        Accessible.name: text
        Accessible.description: root.help
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: root.help
        onToggled: {
            root.setKeepAwake(checked)
            checked = Qt.binding(() => root.isKeepingAwake)
        }

        contentItem: LFText {
            size: 12
            color: rowInk.value
            text: keepAwake.text
        }
        indicator: Rectangle {
            x: keepAwake.width - width
            y: (keepAwake.height - height) / 2
            implicitWidth: 26
            implicitHeight: 15
            radius: height / 2
            color: keepAwake.checked ? green.value : offTrack.value

            Rectangle {
                x: keepAwake.checked ? parent.width - width - 2 : 2
                y: 2
                width: parent.height - 4
                height: width
                radius: width / 2
                color: "white"
                Behavior on x { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutCubic } }
            }
        }
    }
}
