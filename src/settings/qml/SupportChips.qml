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

    // The arrow keys move the pick to the next or the previous chip, as in a radio group, and the
    // keyboard's focus with it.
    function pickNeighbour(from, step) {
        const to = from + step
        if (to < 0 || to >= chips.count)
            return
        const chip = chips.itemAt(to)
        root.picked(chip.modelData)
        chip.forceActiveFocus(Qt.TabFocusReason)
    }

    Repeater {
        id: chips
        model: root.items

        T.AbstractButton {
            id: chip

            required property string modelData
            required property int index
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
            Keys.onLeftPressed: root.pickNeighbour(index, -1)
            Keys.onUpPressed: root.pickNeighbour(index, -1)
            Keys.onRightPressed: root.pickNeighbour(index, 1)
            Keys.onDownPressed: root.pickNeighbour(index, 1)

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
