import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// One tool in the sidebar: its symbol and title, on a card while selected.
T.AbstractButton {
    id: control

    required property string route
    required property string title
    required property string systemImage
    // The folder colour tints the symbol; none keeps it neutral.
    required property string folderColor
    required property bool isSelected

    implicitWidth: 232 - 24
    implicitHeight: 27
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.selected: isSelected

    LFColor {
        id: neutral
        light: "#5F5F66"
        dark: "#B4B4BA"
    }
    LFColor {
        id: tinted
        builder: LFColor.DeskTinted
        light: control.folderHue(control.folderColor)
    }
    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.04)
        dark: Qt.rgba(1, 1, 1, 0.056)
    }
    LFColor {
        id: hoverFill
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.045)
        dark: Qt.rgba(1, 1, 1, 0.063)
    }

    background: Item {
        LFShadow {
            anchors.fill: parent
            visible: control.isSelected
            cornerRadius: 9
            radius: 1
            offsetY: 1
            color: Qt.rgba(0, 0, 0, 0.06)
        }
        Rectangle {
            anchors.fill: parent
            radius: 9
            color: control.isSelected ? LFTheme.lfCard : control.hovered ? hoverFill.value : "transparent"
            border.width: control.isSelected ? 1 : 0
            border.color: edge.value

            Behavior on color { ColorAnimation { duration: LFTheme.easeOutDuration } }
        }
    }

    contentItem: Item {
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 10
            spacing: 10

            Item {
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter

                LFSymbol {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    name: control.systemImage
                    weight: Font.Medium
                    color: control.folderColor.length > 0 ? tinted.value
                         : control.isSelected ? LFTheme.lfInk : neutral.value
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                color: LFTheme.lfPrimaryText
                font.pixelSize: 13
                font.weight: control.isSelected ? Font.DemiBold : Font.Normal
            }
        }
    }

    function folderHue(name) {
        switch (name) {
        case "orange": return "#C2530B"
        case "blue": return "#2459C8"
        case "teal": return "#0D7474"
        case "purple": return "#6F3BC8"
        case "coral": return "#C2402B"
        case "green": return "#167A47"
        case "graphite": return "#4A4A50"
        case "amber": return "#C9850F"
        case "pink": return "#A8328F"
        }
        return "#000000"
    }
}
