import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// The one prominent action of a page: a dark capsule, white title, and a white disc with an
// arrow that slides right while the pointer is over the button.
T.AbstractButton {
    id: control

    property string systemImage: ""

    hoverEnabled: true
    padding: 0
    leftPadding: 18
    rightPadding: 6
    topPadding: 6
    bottomPadding: 6
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 38
    font.pixelSize: LFTheme.fontBody
    font.weight: Font.DemiBold
    Accessible.name: text
    // The keyboard: Tab and Shift+Tab reach it, Space and Return press it.
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    readonly property bool drawsFocusRing: true
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    transform: Translate {
        y: control.hovered ? -1 : 0
        Behavior on y { NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }
    }

    contentItem: Row {
        spacing: 12

        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.systemImage.length > 0
            name: control.systemImage
            color: "white"
            pointSize: control.font.pixelSize
            weight: Font.DemiBold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: "white"
        }
        Item {
            width: 26
            height: 26
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                id: disc
                width: 26
                height: 26
                radius: 13
                color: "white"
                x: control.hovered ? 2 : 0
                Behavior on x { NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }

                LFSymbol {
                    anchors.centerIn: parent
                    name: "arrow.right"
                    pointSize: 11
                    weight: Font.Bold
                    color: LFTheme.lfInk
                }
            }
        }
    }

    background: Item {
        LFShadow {
            anchors.fill: parent
            cornerRadius: height / 2
            radius: 10
            offsetY: 8
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: LFTheme.lfInk
        }
        LFFocusRing {
            target: control
        }
    }
}
