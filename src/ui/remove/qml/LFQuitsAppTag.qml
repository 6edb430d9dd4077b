import QtQuick
import QtQuick.Controls
import Corvane.UI

// The small tag on a result row whose clean asks an app to quit first.
Rectangle {
    id: root

    property string appName: ""

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: 6
    color: fill.value

    LFColor {
        id: fill
        light: "#FBE9DC"
        dark: "#422E23"
    }
    LFColor {
        id: ink
        light: "#8E3A07"
        dark: "#E8A06F"
    }

    Row {
        id: label
        anchors.centerIn: parent
        spacing: 3
        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "power"
            pointSize: 10.5
            weight: Font.DemiBold
            color: ink.value
        }
        LFText {
            anchors.verticalCenter: parent.verticalCenter
            objectName: "quitsTagText"
            text: "Quits " + root.appName
            size: 10.5
            weight: Font.DemiBold
            color: ink.value
            wrapMode: Text.NoWrap
        }
    }

    HoverHandler {
        id: hover
    }
    ToolTip.visible: hover.hovered
    ToolTip.delay: 600
    ToolTip.text: root.appName + " is asked to quit when you clean, and opened again afterwards."
}
