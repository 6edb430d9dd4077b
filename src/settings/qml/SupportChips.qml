pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// One capsule per item, the item equal to `selection` drawn selected; a press says `picked`
// with its item, and the owner moves the selection.
Row {
    id: root

    property list<string> items
    property string selection: ""

    signal picked(string item)

    spacing: 6

    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.08)
        dark: Qt.rgba(1, 1, 1, 0.112)
    }

    Repeater {
        model: root.items

        T.AbstractButton {
            id: chip

            required property string modelData
            readonly property bool selected: modelData === root.selection

            objectName: "supportChip_" + modelData
            text: modelData
            implicitWidth: label.implicitWidth + 22
            implicitHeight: label.implicitHeight + 12
            checkable: false
            checked: selected
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData
            Accessible.checkable: true
            Accessible.checked: selected
            onClicked: root.picked(modelData)

            background: Rectangle {
                radius: height / 2
                color: chip.selected ? LFTheme.lfInk : LFTheme.lfCard
                border.width: chip.selected ? 0 : 1
                border.color: edge.value
            }
            contentItem: Text {
                id: label
                text: chip.modelData
                color: chip.selected ? "white" : LFTheme.lfPrimaryText
                font.pixelSize: 12
                font.weight: Font.Medium
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
