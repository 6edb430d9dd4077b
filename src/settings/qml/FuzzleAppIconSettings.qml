import QtQuick
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Settings

// The mascot as the app icon: a row with its switch and, while it is on, a grid of the eight
// looks drawn with the user's fuzzle. It only stores the settings; the root view applies them.
Column {
    id: root

    // The application's UserDefaults.
    required property QtObject defaults

    // How far the grid is in, 0 to 1, following the switch on the calm spring.
    property real shown: settings.matchFuzzle ? 1 : 0
    readonly property real clampedShown: Math.max(0, Math.min(1, shown))

    width: parent ? parent.width : implicitWidth
    spacing: 12

    Behavior on shown {
        SpringAnimation { spring: LFMotion.lfSpring.spring; damping: LFMotion.lfSpring.damping; epsilon: 0.005 }
    }

    FuzzleAppIconSettingsModel {
        id: settings
        defaults: root.defaults
    }

    SettingsRow {
        title: "Use my fuzzle as the app icon"
        detail: "The Dock icon becomes your fuzzle, and stays after you quit while Corvane is kept in the Dock. Finder keeps the app icon."
        combinesForAccessibility: true
        SettingsSwitch {
            objectName: "matchFuzzleSwitch"
            checked: settings.matchFuzzle
            onToggled: settings.matchFuzzle = checked
            Accessible.name: "Use my fuzzle as the app icon"
        }
    }

    // The grid comes in from the top edge as it fades in, and the rows below make room.
    Item {
        id: gridArea
        width: root.width
        height: lookGrid.item ? (lookGrid.item.implicitHeight + 12) * root.clampedShown : 0
        visible: lookGrid.active
        clip: true

        Loader {
            id: lookGrid
            objectName: "fuzzleLookGrid"
            // Drawn only while the switch is on, and while the grid is still leaving.
            active: settings.matchFuzzle || root.shown > 0.001
            width: parent.width
            y: -(1 - root.clampedShown) * (item ? item.implicitHeight : 0)
            opacity: root.clampedShown
            sourceComponent: Grid {
                id: grid
                readonly property int lookColumns: Math.max(1, Math.floor((width + columnSpacing) / (76 + columnSpacing)))
                readonly property real cellWidth: (width - (lookColumns - 1) * columnSpacing) / lookColumns

                columns: lookColumns
                columnSpacing: 10
                rowSpacing: 10

                Repeater {
                    model: settings.looks

                    Item {
                        id: cell
                        required property string modelData
                        readonly property bool selected: settings.look === modelData

                        width: grid.cellWidth
                        height: tile.height

                        T.AbstractButton {
                            id: tile
                            objectName: "fuzzleLookTile-" + cell.modelData
                            width: 76
                            height: tileContent.implicitHeight + 20
                            focusPolicy: Qt.StrongFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: settings.title(cell.modelData) + " icon"
                            Accessible.selected: cell.selected
                            onClicked: settings.selectLook(cell.modelData)

                            background: ContinuousRoundedRectItem {
                                radius: 14
                                color: cell.selected ? LFTheme.lfCard : tileFill.value
                                strokeColor: cell.selected ? strongInk.value : tileEdge.value
                                strokeWidth: cell.selected ? 2 : 1
                            }
                            contentItem: Item {}

                            Column {
                                id: tileContent
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: 10
                                spacing: 6

                                FuzzleAppIconArt {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 52
                                    height: 52
                                    fuzzle: settings.fuzzle
                                    look: cell.modelData
                                }
                                Text {
                                    objectName: "fuzzleLookTitle"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: settings.title(cell.modelData)
                                    font.pointSize: LFToolPage.pointSize(10.5)
                                    font.weight: cell.selected ? Font.DemiBold : Font.Medium
                                    color: cell.selected ? LFTheme.lfPrimaryText : LFTheme.lfSecondaryText
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    LFColor {
        id: tileFill
        light: "#F6F6F3"
        dark: "#1F1F23"
    }
    LFColor {
        id: tileEdge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.03)
        dark: Qt.rgba(1, 1, 1, 0.042)
    }
    LFColor {
        id: strongInk
        light: "#1A1A1C"
        dark: "#ECECEA"
    }
}
