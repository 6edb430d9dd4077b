import QtQuick
import Corvane.UI
import Corvane.Tools.TuneUp

// The memory group's first row: how tight memory is right now, in words and as a bar in the
// level's colour. Changes of the reading spring into place, with motion reduced too.
Column {
    id: root

    property string levelWord
    property bool isNormal: true
    // 0 to 1.
    property real fraction: 0
    property string accessibilityLabel

    readonly property var spring: LFMotion.lfSpring

    topPadding: 12
    bottomPadding: 12
    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: accessibilityLabel

    LFColor { id: level; builder: LFColor.DeskTinted; light: root.isNormal ? "#167A47" : "#C2530B" }
    LFColor { id: labelInk; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: track; light: "#ECECE8"; dark: "#26262A" }

    Item {
        width: root.width
        height: Math.max(label.implicitHeight, word.implicitHeight)
        Accessible.ignored: true

        LFText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: "Memory pressure right now"
            size: 12
            color: labelInk.value
        }
        LFText {
            id: word
            objectName: "memoryLevelWord"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.levelWord
            size: 12
            weight: Font.DemiBold
            family: LFTheme.monoFamily
            color: level.value
        }
    }
    Item {
        id: bar
        objectName: "memoryBar"
        width: root.width
        height: 8
        Accessible.ignored: true

        property real fraction: root.fraction
        Behavior on fraction {
            SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.001 }
        }

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: track.value
        }
        Rectangle {
            objectName: "memoryBarFill"
            width: Math.max(8, bar.width * bar.fraction)
            height: parent.height
            radius: height / 2
            color: level.value
        }
    }
}
