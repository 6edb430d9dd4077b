pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.SmartScan

// The places the scan looks through, four to a row: each with its mark, its folder, its title
// and how much it has found; under them, the note that the Mac stays usable.
Item {
    id: root

    // A SmartScanPlaceListModel, already trimmed to eight places.
    property var places: null

    readonly property int rowCount: Math.ceil(cells.count / 4)

    implicitWidth: 880
    implicitHeight: rowCount * 54 + 40
    width: Math.min(880, parent ? parent.width : 880)
    height: implicitHeight

    LFColor { id: divider; builder: LFColor.TwinHex; light: "#F0F0EC"; dark: "#26262A" }
    LFColor { id: plain; builder: LFColor.TwinHex; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: busy; builder: LFColor.DeskTinted; light: "#0D7474" }
    LFColor { id: lookingBack; builder: LFColor.TwinHex; light: "#F6FAFA"; dark: "#141416" }
    LFColor { id: tick; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: tickBack; builder: LFColor.TwinHex; light: "#DDF1E6"; dark: "#20372D" }
    LFColor { id: waitingRing; builder: LFColor.TwinHex; light: "#C9C9C3"; dark: "#45454B" }
    LFColor { id: stripBack; builder: LFColor.TwinHex; light: "#FAFAF8"; dark: "#141416" }

    LFShadow {
        anchors.fill: card
        cornerRadius: 20
        radius: 20
        offsetY: 12
        color: Qt.rgba(0, 0, 0, 0.07)
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 20
        color: LFTheme.lfCard
        clip: true
        border.width: 1
        border.color: LFTheme.dark ? Qt.rgba(1, 1, 1, 0.056) : Qt.rgba(0, 0, 0, 0.04)

        Column {
            anchors.fill: parent

            Repeater {
                model: root.rowCount

                delegate: Item {
                    id: row

                    required property int index

                    width: card.width
                    height: 54

                    Repeater {
                        model: 4

                        delegate: Item {
                            id: column

                            required property int index

                            x: index * row.width / 4
                            width: row.width / 4
                            height: row.height

                            Rectangle {
                                visible: column.index < 3
                                anchors.right: parent.right
                                width: 1
                                height: parent.height
                                color: divider.value
                            }
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: divider.value
                    }
                }
            }

            Rectangle {
                width: card.width
                height: 40
                color: stripBack.value

                Row {
                    anchors.centerIn: parent
                    spacing: 8

                    LFSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "lock"
                        pointSize: 11
                        weight: Font.DemiBold
                        color: LFTheme.lfTertiaryText
                    }
                    LFText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Keep using your Mac while this runs. Nothing is removed until you\u2019ve reviewed it."
                        size: 12.5
                        color: LFTheme.lfTertiaryText
                        maximumLineCount: 1
                    }
                }
            }
        }

        // The cells over the grid, in list order.
        Repeater {
            id: cells
            model: root.places

            delegate: Item {
                id: cell

                required property int index
                required property string title
                required property string color
                required property string detail
                required property bool isDone
                required property bool isLooking
                required property bool isWaiting

                objectName: "place_" + title
                x: (index % 4) * card.width / 4
                y: Math.floor(index / 4) * 54
                width: card.width / 4 - (index % 4 < 3 ? 1 : 0)
                height: 53
                opacity: isWaiting ? 0.45 : 1
                Accessible.role: Accessible.StaticText
                Accessible.name: title + ", " + detail

                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

                Rectangle {
                    anchors.fill: parent
                    visible: cell.isLooking
                    color: lookingBack.value
                }

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8

                    Item {
                        width: 20
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter

                        Rectangle {
                            anchors.fill: parent
                            radius: 10
                            color: tickBack.value
                            scale: cell.isDone ? 1 : 0.00001
                            opacity: cell.isDone ? 1 : 0

                            Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
                            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

                            LFSymbol {
                                anchors.centerIn: parent
                                name: "checkmark"
                                pointSize: 9
                                weight: Font.Black
                                color: tick.value
                            }
                        }
                        SmartScanSpinner {
                            anchors.fill: parent
                            visible: cell.isLooking
                            scale: 0.8
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: cell.isWaiting
                            radius: 10
                            color: "transparent"
                            border.width: 1.5
                            border.color: waitingRing.value
                        }
                    }
                    PlaceIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 26
                        color: cell.color
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 20 - 26 - 16
                        spacing: 1

                        LFText {
                            width: parent.width
                            text: cell.title
                            size: 12.5
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                        LFText {
                            objectName: "placeDetail"
                            width: parent.width
                            text: cell.detail
                            size: 11.5
                            family: LFTheme.monoFamily
                            color: cell.isLooking ? busy.value : plain.value
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
