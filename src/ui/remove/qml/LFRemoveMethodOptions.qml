pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// The option-list method area of the remove dialog: "Move to Trash" and "Delete permanently"
// as two radio rows (the page's default first), or one fixed "Deleted now" row.
Column {
    id: root

    // The LFRemoveDialog this area belongs to.
    property QtObject dialog

    spacing: 8

    LFColor {
        id: labelInk
        light: "#4A4A50"
        dark: "#C4C4C8"
    }
    LFColor {
        id: greyText
        light: "#55555A"
        dark: "#B4B4BA"
    }
    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.06)
        dark: Qt.rgba(1, 1, 1, 0.084)
    }
    LFColor {
        id: divider
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }
    LFColor { id: blue; light: "#1C47A0"; dark: "#8DB4F5" }
    LFColor { id: green; light: "#0F5A36"; dark: "#74BB97" }
    LFColor { id: selectedDelete; light: "#F2F6FD"; dark: "#1F1F23" }
    LFColor { id: selectedKeep; light: "#F1F7F3"; dark: "#1F1F23" }
    LFColor { id: tileDelete; light: "#E1EDFC"; dark: "#1E2A40" }
    LFColor { id: tileKeep; light: "#DDF1E6"; dark: "#20372D" }
    LFColor { id: markerOff; light: "#C4C4BE"; dark: "#45454B" }
    LFColor { id: fixedGreen; builder: LFColor.DeskTinted; light: "#167A47" }

    // The arrow keys move the pick to the next or the previous row, as in a radio group, and the
    // keyboard's focus with it.
    function pickNeighbour(from, step) {
        const to = from + step
        if (root.dialog.optionsFixed || to < 0 || to >= rowsRepeater.count)
            return
        const row = rowsRepeater.itemAt(to)
        root.dialog.pick(row.method)
        row.button.forceActiveFocus(Qt.TabFocusReason)
    }

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    LFText {
        id: choiceLabelLine
        objectName: "choiceLabelLine"
        visible: root.dialog !== null && root.dialog.hasChoiceLabel && !root.dialog.optionsFixed
        width: root.width
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        size: 12.5
        weight: Font.DemiBold
        color: labelInk.value
        text: !visible ? "" : root.escaped(root.dialog.choiceLabel) + " · <span style=\"font-family:'"
            + LFTheme.monoFamily + "'; font-size:" + Math.round(12 / choiceLabelLine.textScale) + "px\">"
            + root.dialog.choiceSizeText + "</span>"
    }

    Rectangle {
        id: card
        width: root.width
        height: rows.implicitHeight
        radius: 14
        color: LFTheme.lfCard
        clip: true

        Column {
            id: rows
            width: parent.width

            Repeater {
                id: rowsRepeater
                model: root.dialog ? root.dialog.options : null

                delegate: Column {
                    id: option
                    required property string method
                    required property string title
                    required property string detail
                    required property string symbol
                    required property bool selected
                    required property bool deleteStyle
                    required property int index
                    readonly property bool fixed: root.dialog.optionsFixed
                    readonly property alias button: button

                    width: rows.width

                    Rectangle {
                        visible: option.index > 0
                        width: parent.width
                        height: 1
                        color: divider.value
                    }

                    T.AbstractButton {
                        id: button
                        objectName: "option_" + option.method
                        width: parent.width
                        enabled: !option.fixed
                        implicitHeight: content.implicitHeight + 22
                        Accessible.name: option.title
                        Accessible.checkable: true
                        Accessible.checked: option.selected
                        onClicked: root.dialog.pick(option.method)
                        Keys.onUpPressed: root.pickNeighbour(option.index, -1)
                        Keys.onLeftPressed: root.pickNeighbour(option.index, -1)
                        Keys.onDownPressed: root.pickNeighbour(option.index, 1)
                        Keys.onRightPressed: root.pickNeighbour(option.index, 1)

                        // Rounded where the row meets the card's rounded corners, square elsewhere.
                        background: Item {
                            readonly property color fill: !option.selected ? "transparent"
                                : option.deleteStyle ? selectedDelete.value : selectedKeep.value
                            readonly property bool first: option.index === 0
                            readonly property bool last: option.index === rowsRepeater.count - 1

                            Rectangle {
                                anchors.fill: parent
                                radius: 14
                                color: parent.fill
                            }
                            Rectangle {
                                visible: !(parent.first && parent.last)
                                width: parent.width
                                height: parent.height - 14
                                y: parent.first ? 14 : 0
                                color: parent.fill
                            }
                        }

                        contentItem: Item {
                            Row {
                                id: content
                                x: 14
                                width: parent.width - 28
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 12

                                Item {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 18
                                    height: 18

                                    Rectangle {
                                        anchors.fill: parent
                                        radius: 9
                                        visible: option.fixed
                                        color: fixedGreen.value
                                        LFSymbol {
                                            anchors.centerIn: parent
                                            name: "checkmark"
                                            pointSize: 9
                                            weight: Font.Black
                                            color: "white"
                                        }
                                    }
                                    Rectangle {
                                        anchors.fill: parent
                                        radius: 9
                                        visible: !option.fixed
                                        color: LFTheme.lfCard
                                        border.width: option.selected ? 5.5 : 1.5
                                        border.color: option.selected ? LFTheme.lfSelected : markerOff.value
                                    }
                                }

                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: content.width - 18 - 28 - 8 - 3 * content.spacing
                                    spacing: 2
                                    LFText {
                                        width: parent.width
                                        objectName: "optionTitle"
                                        text: option.title
                                        size: 13.5
                                        weight: Font.DemiBold
                                        color: LFTheme.lfPrimaryText
                                    }
                                    Text {
                                        objectName: "optionDetail"
                                        width: parent.width
                                        text: option.detail
                                        wrapMode: Text.Wrap
                                        font.pixelSize: 12
                                        color: greyText.value
                                    }
                                }

                                Item {
                                    width: 8
                                    height: 1
                                }

                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 28
                                    height: 28
                                    radius: 8
                                    color: option.deleteStyle ? tileDelete.value : tileKeep.value
                                    LFSymbol {
                                        anchors.centerIn: parent
                                        name: option.symbol
                                        pointSize: 12
                                        weight: Font.DemiBold
                                        color: option.deleteStyle ? blue.value : green.value
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: 1
            border.color: edge.value
        }
    }
}
