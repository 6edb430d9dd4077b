import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// The capsule button of cards; the prominent one is dark and takes the width offered.
T.AbstractButton {
    id: control

    property string systemImage: ""
    property bool isProminent: false

    padding: 0
    leftPadding: 14
    rightPadding: 14
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 32
    Accessible.name: text
    // The keyboard: Tab and Shift+Tab reach it, Space and Return press it.
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    readonly property bool drawsFocusRing: true
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    readonly property color foreground: isProminent ? "white" : LFTheme.lfPrimaryText

    LFColor {
        id: quietBorder
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.10)
        dark: Qt.rgba(1, 1, 1, 0.14)
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6

            LFSymbol {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.systemImage.length > 0
                name: control.systemImage
                pointSize: 11
                weight: Font.DemiBold
                color: control.foreground
            }
            LFText {
                objectName: "cardButtonTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                size: 12.5
                weight: Font.Medium
                color: control.foreground
                maximumLineCount: 1
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: control.isProminent ? LFTheme.lfInk : LFTheme.lfCard
        border.width: 1
        border.color: control.isProminent ? LFTheme.lfInk : quietBorder.value

        LFFocusRing {
            target: control
        }
    }
}
