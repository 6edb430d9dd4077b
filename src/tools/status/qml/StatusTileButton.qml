import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A tile's footer button: a small capsule, filled with the tile's tint when it calls for action.
T.AbstractButton {
    id: control

    property color tint: LFTheme.lfAccent
    property bool isHot: false
    property bool isDisabled: false
    // 1 hot, 0 plain; a change of heat eases in.
    property real heat: isHot ? 1 : 0

    Behavior on heat { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutCubic } }

    enabled: !isDisabled
    opacity: isDisabled ? 0.45 : 1
    hoverEnabled: true
    implicitWidth: label.implicitWidth + 20
    implicitHeight: 24
    Accessible.name: text

    LFColor { id: plainText; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: hoverFill; light: "#F3F3F0"; dark: "#1F1F23" }

    background: Rectangle {
        radius: height / 2
        color: LFTheme.mix(control.hovered ? hoverFill.value : LFTheme.lfCard, control.tint, control.heat)
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.10 * (1 - control.heat))
    }
    contentItem: Text {
        id: label
        text: control.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: LFTheme.mix(plainText.value, "white", control.heat)
        font.pointSize: LFToolPage.pointSize(11)
        font.weight: Font.DemiBold
    }
}
