import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A capsule that switches a filter on and off, with an optional count. The caller flips isOn.
T.AbstractButton {
    id: control

    // null or undefined: no count is drawn.
    property var count: null
    property bool isOn: false

    readonly property bool hasCount: count !== null && count !== undefined

    padding: 0
    leftPadding: 12
    rightPadding: hasCount ? 8 : 12
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 30
    Accessible.name: text
    // The keyboard: Tab and Shift+Tab reach it, Space and Return press it.
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    readonly property bool drawsFocusRing: true
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    LFColor {
        id: offBadge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.06)
        dark: Qt.rgba(1, 1, 1, 0.084)
    }
    LFColor {
        id: offBorder
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.08)
        dark: Qt.rgba(1, 1, 1, 0.112)
    }

    // Eased between off and on; a change of look applies at once.
    property real onAmount: isOn ? 1 : 0
    Behavior on onAmount { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad } }
    readonly property color foreground: LFTheme.mix(LFTheme.lfPrimaryText, "white", onAmount)

    contentItem: Row {
        spacing: 8

        LFText {
            objectName: "pillTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            size: 12.5
            color: control.foreground
            maximumLineCount: 1
        }
        Rectangle {
            objectName: "countBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: control.hasCount
            width: countText.implicitWidth + 12
            height: countText.implicitHeight + 4
            radius: 7
            color: LFTheme.mix(offBadge.value, Qt.rgba(1, 1, 1, 0.18), control.onAmount)

            Text {
                id: countText
                anchors.centerIn: parent
                text: control.hasCount ? Number(control.count).toLocaleString(Qt.locale(), "f", 0) : ""
                font.pixelSize: 11
                font.family: LFTheme.monoFamily
                color: control.foreground
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: LFTheme.mix(LFTheme.lfCard, LFTheme.lfInk, control.onAmount)
        border.width: 1
        border.color: LFTheme.mix(offBorder.value, LFTheme.lfInk, control.onAmount)

        LFFocusRing {
            target: control
        }
    }
}
