import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// One tool in the sidebar: its symbol and title, on a card while selected, with the busy pie
// over the symbol, else a dot while it holds results, and a "NEW" tag where given.
T.AbstractButton {
    id: control

    required property string route
    required property string title
    required property string systemImage
    // The folder colour tints the symbol; none keeps it neutral.
    required property string folderColor
    required property bool isSelected
    property bool hasResults: false
    property bool isNew: false
    property bool isBusy: false
    property int busyPercent: 0
    property string accessibilityValue: ""

    implicitWidth: 232 - 24
    implicitHeight: 27
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: accessibilityValue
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
    LFColor {
        id: dotColor
        light: "#A9A9AE"
        dark: "#55555B"
    }
    LFColor {
        id: tagFill
        builder: LFColor.DeskCard
        light: control.tagColours(control.folderColor)[0]
        dark: control.tagColours(control.folderColor)[1]
        hue: control.folderHue(control.folderColor)
    }
    LFColor {
        id: tagText
        builder: LFColor.Folder
        folder: control.folderColor.length > 0 ? control.folderColor : "graphite"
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

            Behavior on color { ColorAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad } }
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
                SidebarBusyMark {
                    // Over the symbol's top trailing corner, 6 points right and 5 up.
                    x: parent.width - width + 6
                    y: -5
                    isBusy: control.isBusy
                    percent: control.busyPercent
                    surround: control.isSelected ? LFTheme.lfCard : LFTheme.lfSidebar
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

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            Rectangle {
                objectName: "sidebarNewTag"
                visible: control.isNew && control.folderColor.length > 0
                anchors.verticalCenter: parent.verticalCenter
                width: newText.implicitWidth + 12
                height: newText.implicitHeight + 4
                radius: 6
                color: tagFill.value

                LFText {
                    id: newText
                    anchors.centerIn: parent
                    text: "NEW"
                    color: tagText.value
                    size: 9.5
                    weight: Font.DemiBold
                    family: LFTheme.monoFamily
                }
            }
            Rectangle {
                objectName: "sidebarResultsDot"
                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: 6
                radius: 3
                color: dotColor.value
                visible: opacity > 0
                opacity: control.hasResults && !control.isBusy ? 1 : 0

                Behavior on opacity { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad } }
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
    // The "NEW" tag's card, light and dark.
    function tagColours(name) {
        switch (name) {
        case "orange": return ["#FBE9DC", "#422E23"]
        case "blue": return ["#E6EEFC", "#202C44"]
        case "teal": return ["#E3F2F1", "#203536"]
        case "purple": return ["#F0E8FC", "#2D2044"]
        case "coral": return ["#FBE6E2", "#412523"]
        case "green": return ["#DDF1E6", "#20372D"]
        case "graphite": return ["#ECECE8", "#26262A"]
        case "amber": return ["#FBEFD3", "#433823"]
        case "pink": return ["#F8E4F2", "#3C2036"]
        }
        return ["#ECECE8", "#26262A"]
    }
}
