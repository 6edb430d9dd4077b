import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.App

// The rail's last card: a 30-point circle with the mascot, telling the free space through its
// help text. Empty when the mascot is switched off.
Item {
    id: root

    required property SidebarRailFreeSpaceModel model
    property bool reduceMotion: LFMotion.reduceMotion

    width: 30
    height: 30
    Accessible.role: Accessible.StaticText
    Accessible.name: model.helpText

    Binding {
        target: root.model
        property: "reduceMotion"
        value: root.reduceMotion
    }

    SidebarFuzzle {
        objectName: "railFuzzle"
        anchors.centerIn: parent
        width: 20
        height: 20
        visible: root.model.showsFuzzle
        size: 20
        mood: root.model.mood
        pokes: root.model.reactions.pokes
        tricks: root.model.reactions.trickCounts
        grows: root.model.reactions.growCounts
        hasFace: root.model.reactions.hasFace
        face: root.model.reactions.faceEyes
        style: root.model.style
        shownScale: 1
        bubblesOnRight: true
    }

    MouseArea {
        id: area
        objectName: "railFreeSpaceArea"
        anchors.fill: parent
        hoverEnabled: true
        // Only the circle takes the pointer.
        containmentMask: QtObject {
            function contains(point: point): bool {
                const dx = point.x - 15
                const dy = point.y - 15
                return dx * dx + dy * dy <= 15 * 15
            }
        }
        onContainsMouseChanged: root.model.hovered = containsMouse
        onClicked: root.model.click()
        ToolTip.visible: containsMouse
        ToolTip.delay: 600
        ToolTip.text: root.model.helpText
    }
}
