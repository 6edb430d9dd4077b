pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// Three looks on a capsule track; the highlight behind the selected one springs to the next.
// A click on any option, the selected one too, emits chosen with its value.
Item {
    id: root

    // The OptionRole rows of an AppearanceRowModel.
    required property var options
    // The selected option's value.
    property string selection: ""
    signal chosen(string value)

    LFColor {
        id: track
        light: "#EAEAE6"
        dark: "#26262A"
    }
    LFColor {
        id: unselectedText
        light: "#4A4A50"
        dark: "#C4C4C8"
    }

    implicitWidth: row.implicitWidth + 6
    implicitHeight: row.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: track.value
    }

    Item {
        id: highlight
        objectName: "lookHighlight"
        readonly property Item target: {
            for (let i = 0; i < repeater.count; ++i) {
                const option = repeater.itemAt(i)
                if (option && option.value === root.selection)
                    return option
            }
            return null
        }
        visible: target !== null
        x: target ? row.x + target.x : 0
        y: row.y
        width: target ? target.width : 0
        height: row.height
        Behavior on x {
            SpringAnimation { spring: LFMotion.lfSpring.spring; damping: LFMotion.lfSpring.damping; epsilon: 0.01 }
        }
        Behavior on width {
            SpringAnimation { spring: LFMotion.lfSpring.spring; damping: LFMotion.lfSpring.damping; epsilon: 0.01 }
        }

        LFShadow {
            anchors.fill: parent
            cornerRadius: height / 2
            radius: 1
            offsetY: 1
            color: Qt.rgba(0, 0, 0, 0.08)
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: LFTheme.lfCard
        }
    }

    Row {
        id: row
        x: 3
        y: 3
        spacing: 2

        Repeater {
            id: repeater
            model: root.options
            delegate: LookOption {}
        }
    }

    component LookOption: T.AbstractButton {
        id: option
        required property string value
        required property string label
        required property bool selected

        objectName: "lookOption-" + value
        text: label
        implicitWidth: title.implicitWidth + 20
        implicitHeight: 24
        Accessible.name: text
        Accessible.role: Accessible.Button
        Accessible.selectable: true
        Accessible.selected: selected
        contentItem: Item {}

        LFText {
            id: title
            anchors.centerIn: parent
            text: option.text
            size: 11.5
            weight: option.selected ? Font.DemiBold : Font.Medium
            color: option.selected ? LFTheme.lfPrimaryText : unselectedText.value
            maximumLineCount: 1
        }

        onClicked: root.chosen(option.value)
    }
}
