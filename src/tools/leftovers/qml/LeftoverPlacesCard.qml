pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Leftovers

// The card of the Library places a leftover scan opens: one row per place with its folder,
// title, what it holds and the folder's own name. When the card first shows, the rows fade
// and rise in one after another, 0.04 s apart; they never leave again.
Item {
    id: root

    // A list model with title, detail, folder and color (a folder colour name) roles.
    property var places: tenPlaces
    // False until the card first shows.
    property bool appeared: false

    readonly property var settle: LFMotion.lfSpring

    implicitWidth: 430
    implicitHeight: column.implicitHeight
    height: implicitHeight

    Component.onCompleted: appeared = true

    LeftoverPlaceListModel {
        id: tenPlaces
    }

    LFShadow {
        anchors.fill: card
        cornerRadius: 22
        radius: 24
        offsetY: 16
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.04)
        dark: Qt.rgba(1, 1, 1, 0.056)
    }

    Rectangle {
        id: card
        objectName: "placesCard"
        anchors.fill: parent
        radius: 22
        color: LFTheme.lfCard
        border.width: 1
        border.color: edge.value
    }

    Column {
        id: column
        width: root.width
        bottomPadding: 8

        Item {
            width: parent.width
            height: 14 + heading.implicitHeight + 4

            LFText {
                id: heading
                objectName: "placesHeading"
                x: 18
                y: 14
                width: parent.width - 36
                text: "~/LIBRARY"
                family: LFTheme.monoFamily
                size: 10.5
                letterSpacing: 1
                color: LFTheme.lfSecondaryText
                maximumLineCount: 1
            }
        }

        Repeater {
            objectName: "placeRows"
            model: root.places

            delegate: Item {
                id: row

                required property int index
                required property string title
                required property string detail
                required property string folder
                required property string color

                // When this row starts to arrive after the card shows, in seconds.
                readonly property real arrivalDelay: 0.04 * index
                // 0 before it arrives, 1 once it is in place.
                property real arrived: 0

                objectName: "place" + index
                width: column.width
                height: line.height + 16 + (index > 0 ? 1 : 0)
                opacity: Math.max(0, Math.min(1, arrived))
                Accessible.role: Accessible.StaticText
                Accessible.name: title + ", " + detail + ", " + folder

                Component.onCompleted: {
                    if (root.appeared)
                        row.arrive()
                }
                Connections {
                    target: root
                    function onAppearedChanged() {
                        if (root.appeared)
                            row.arrive()
                    }
                }
                function arrive() {
                    if (LFMotion.reduceMotion)
                        arrived = 1
                    else if (arrived < 1 && !arriving.running)
                        arriving.start()
                }
                SequentialAnimation {
                    id: arriving
                    PauseAnimation { duration: Math.round(row.arrivalDelay * 1000) }
                    SpringAnimation {
                        target: row
                        property: "arrived"
                        to: 1
                        spring: root.settle.spring
                        damping: root.settle.damping
                        epsilon: 0.002
                    }
                }

                Rectangle {
                    objectName: "placeRule"
                    visible: row.index > 0
                    width: parent.width
                    height: 1
                    color: LFTheme.lfHairline
                }

                Item {
                    id: line
                    x: 18
                    y: (row.index > 0 ? 1 : 0) + 8 + 8 * (1 - row.arrived)
                    width: parent.width - 36
                    height: Math.max(21, texts.implicitHeight, folderName.implicitHeight)

                    LeftoverFolderGlyph {
                        id: glyph
                        objectName: "placeGlyph"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        height: 21
                        color: row.color
                    }
                    Column {
                        id: texts
                        anchors.left: glyph.right
                        anchors.leftMargin: 14
                        anchors.right: folderName.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1

                        LFText {
                            objectName: "placeTitle"
                            width: parent.width
                            text: row.title
                            size: 13
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                        LFText {
                            objectName: "placeDetail"
                            width: parent.width
                            text: row.detail
                            size: 11.5
                            color: LFTheme.lfSecondaryText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                    }
                    LFText {
                        id: folderName
                        objectName: "placeFolder"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width / 2)
                        text: row.folder
                        family: LFTheme.monoFamily
                        size: 10.5
                        color: LFTheme.lfTertiaryText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
