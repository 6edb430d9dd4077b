import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A quiet action: a light capsule with a hairline border, always as wide as its title.
T.AbstractButton {
    id: control

    property string systemImage: ""

    padding: 0
    leftPadding: 16
    rightPadding: 16
    topPadding: 9
    bottomPadding: 9
    // Fixed at its ideal size: containers never shrink or stretch it.
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    width: implicitWidth
    height: implicitHeight
    font.pixelSize: LFTheme.fontBody
    font.weight: Font.Medium
    Accessible.name: text
    // The keyboard: Tab and Shift+Tab reach it, Space and Return press it.
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    readonly property bool drawsFocusRing: true
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.10)
        dark: Qt.rgba(1, 1, 1, 0.14)
    }

    contentItem: Row {
        spacing: 7

        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.systemImage.length > 0
            name: control.systemImage
            color: LFTheme.lfPrimaryText
            pointSize: control.font.pixelSize
            weight: Font.Medium
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: LFTheme.lfPrimaryText
            maximumLineCount: 1
        }
    }

    background: Rectangle {
        radius: height / 2
        color: LFTheme.lfCard
        border.width: 1
        border.color: edge.value

        LFFocusRing {
            target: control
        }
    }
}
