pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.App

// The card at the foot of the full sidebar: the free space of the home volume, a thin bar of
// how full it is, the Settings button, and the mascot at the end of the headline.
Item {
    id: root

    required property StorageFooterModel model
    required property bool settingsSelected
    required property string settingsTitle
    required property string settingsSymbol
    property bool reduceMotion: LFMotion.reduceMotion
    signal settingsChosen()

    implicitHeight: stack.implicitHeight + 20

    Binding {
        target: root.model
        property: "reduceMotion"
        value: root.reduceMotion
    }

    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.04)
        dark: Qt.rgba(1, 1, 1, 0.056)
    }
    LFColor {
        id: barTrack
        light: "#ECECE8"
        dark: "#26262A"
    }

    LFShadow {
        anchors.fill: parent
        cornerRadius: 14
        radius: 1
        offsetY: 1
        color: Qt.rgba(0, 0, 0, 0.05)
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: LFTheme.lfCard
        border.width: 1
        border.color: edge.value
    }

    // Where the pointer is inside the card, for the mascot's gaze.
    HoverHandler {
        id: cardHover
        onPointChanged: if (hovered) root.model.setPointer(point.position)
        onHoveredChanged: if (!hovered) root.model.clearPointer()
    }

    Column {
        id: stack
        x: 12
        y: 10
        width: root.width - 24
        spacing: 6

        Item {
            id: headline
            width: stack.width
            height: Math.max(freeRow.implicitHeight, slot.height)

            Row {
                id: freeRow
                objectName: "storageFreeText"
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: root.model.accessibilityLabel
                HoverHandler { id: textHover }
                ToolTip.text: "Macintosh HD"
                ToolTip.delay: 600
                ToolTip.visible: textHover.hovered

                Text {
                    objectName: "storageFreeNumber"
                    text: root.model.freeNumber
                    color: LFTheme.lfPrimaryText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.3
                    font.family: "monospace"
                    Accessible.ignored: true
                }
                Text {
                    objectName: "storageFreeUnit"
                    visible: root.model.freeUnit.length > 0
                    text: " " + root.model.freeUnit
                    color: LFTheme.lfPrimaryText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.3
                    Accessible.ignored: true
                }
                Text {
                    text: " free"
                    color: LFTheme.lfSecondaryText
                    font.pixelSize: 15
                    font.letterSpacing: -0.3
                    Accessible.ignored: true
                }
            }

            // The mascot's place: it keeps its size with the mascot hidden or switched off.
            Item {
                id: slot
                objectName: "fuzzleSlot"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                property real shownSize: root.model.shownSize
                Behavior on shownSize {
                    enabled: root.model.animatesSize
                    SpringAnimation {
                        readonly property var motion: LFMotion.spring(0.5, 0.5)
                        spring: motion.spring
                        damping: motion.damping
                        epsilon: 0.05
                    }
                }
                width: shownSize
                height: shownSize

                // The eye point, in the card's coordinates.
                readonly property point eyePoint: {
                    const mid = slot.mapToItem(root, slot.width / 2, 0.7 * slot.height)
                    return Qt.point(mid.x, mid.y)
                }
                onEyePointChanged: root.model.setFuzzleCenter(eyePoint)
                Component.onCompleted: root.model.setFuzzleCenter(eyePoint)

                // Springs up out of its bottom centre and shrinks back into it; only fades while
                // motion is reduced.
                FuzzleTuck {
                    id: tuck
                    objectName: "footerFuzzleTuck"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    width: 20
                    height: 20
                    tucked: !root.model.fuzzleVisible
                    plainFade: root.reduceMotion
                    transform: Scale {
                        origin.x: 10
                        origin.y: 20
                        xScale: slot.shownSize / 20
                        yScale: slot.shownSize / 20
                    }

                    SidebarFuzzle {
                        id: fuzzle
                        objectName: "footerFuzzle"
                        anchors.fill: parent
                        size: 20
                        mood: root.model.mood
                        pokes: root.model.reactions.pokes
                        tricks: root.model.reactions.trickCounts
                        grows: root.model.reactions.growCounts
                        hasFace: root.model.reactions.hasFace
                        face: root.model.reactions.faceEyes
                        hasLook: root.model.hasLook
                        look: root.model.look
                        style: root.model.style
                        shownScale: Math.max(root.model.shownSize, slot.shownSize) / 20
                        bubblesOnRight: false
                    }
                }

                MouseArea {
                    id: hitArea
                    objectName: "fuzzleHitArea"
                    anchors.centerIn: parent
                    width: slot.shownSize + 14
                    height: width
                    visible: root.model.fuzzleVisible
                    enabled: visible
                    hoverEnabled: true
                    onContainsMouseChanged: root.model.fuzzleHovered = containsMouse
                    onClicked: root.model.click()
                }
            }
        }

        // How full the volume is.
        Item {
            id: bar
            objectName: "storageBar"
            width: stack.width
            height: 4
            Accessible.ignored: true
            Rectangle {
                anchors.fill: parent
                radius: 2
                color: barTrack.value
            }
            Rectangle {
                objectName: "storageBarFill"
                height: parent.height
                width: parent.width * root.model.usedFraction
                radius: 2
                color: LFTheme.lfContrastSoft
                opacity: 0.8
                Behavior on width {
                    SpringAnimation {
                        readonly property var settle: LFMotion.lfSettle
                        spring: settle.spring
                        damping: settle.damping
                        epsilon: 0.25
                    }
                }
            }
        }

        Item {
            width: stack.width
            height: settingsButton.height + 2
            SidebarSettingsButton {
                id: settingsButton
                objectName: "footerSettingsButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                route: "settings"
                title: root.settingsTitle
                systemImage: root.settingsSymbol
                isSelected: root.settingsSelected
                onClicked: root.settingsChosen()
            }
        }
    }
}
