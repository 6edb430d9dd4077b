import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.MenuBar

// One nudge as a card 340 wide: icon, title, the message with its key figures set apart, the
// action and "Not now", and "Don’t show these again" in its context menu. Floating (under the
// status item) it slides in, has a close button and a countdown bar, and closes itself after
// 12 s without the pointer on it; in the popover it has none of these. It only sends its four
// signals; whoever shows it decides what they do.
Item {
    id: root

    property string kind: "storage"
    property string nudgeKey: ""
    property string title: ""
    property string message: ""
    property var emphasis: []
    property string actionTitle: ""
    property string appPath: ""
    property bool isFloating: false
    property bool reduceMotion: LFMotion.reduceMotion
    // How far the context menu keeps from its window's edges: the floating panel shows only
    // the card, not the border around it.
    property real menuInset: 0

    readonly property alias remaining: countdown.remaining
    readonly property alias isHovered: pointer.hovered
    readonly property alias hasAppeared: countdown.hasAppeared

    signal action()
    signal notNow()
    signal close()
    signal turnOff()

    readonly property real cardRadius: 18
    readonly property var entranceSpring: LFMotion.spring(0.45, 0.72)
    // 0 before the entrance, 1 in place; the spring may pass 1 a little on the way.
    property real entrance: countdown.hasAppeared || !isFloating ? 1 : 0

    Behavior on entrance {
        enabled: root.isFloating
        SpringAnimation {
            spring: root.entranceSpring.spring
            damping: root.entranceSpring.damping
            epsilon: 0.001
        }
    }

    width: 340
    implicitWidth: 340
    // Whole points, so the panel around it is exactly 48 larger.
    implicitHeight: Math.ceil(content.implicitHeight + 26)

    Accessible.role: Accessible.Grouping
    Accessible.name: NudgeCardTexts.spokenLabel(title, message)

    NudgeCountdown {
        id: countdown
        floating: root.isFloating
        key: root.nudgeKey
        hovered: pointer.hovered
        onFinished: root.close()
    }
    Component.onCompleted: countdown.start()

    LFColor {
        id: messageColour
        light: "#55555A"
        dark: "#B4B4BA"
    }
    LFColor {
        id: cardColour
        light: "#FCFCFA"
        dark: "#141416"
    }
    LFColor {
        id: borderColour
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.08)
        dark: Qt.rgba(1, 1, 1, 0.112)
    }
    LFColor {
        id: closeFill
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }
    LFColor {
        id: barColour
        light: "#1A1A1C"
        dark: "#ECECEA"
    }

    Item {
        id: card
        objectName: "nudgeCard"
        width: root.width
        height: root.height
        y: root.isFloating && !root.reduceMotion ? -14 * (1 - root.entrance) : 0
        opacity: root.isFloating ? Math.max(0, Math.min(1, root.entrance)) : 1

        LFShadow {
            anchors.fill: parent
            cornerRadius: root.cardRadius
            radius: root.isFloating ? 22 : 8
            offsetY: root.isFloating ? 14 : 3
            color: Qt.rgba(0, 0, 0, root.isFloating ? 0.28 : 0.06)
        }
        ContinuousRoundedRectItem {
            anchors.fill: parent
            radius: root.cardRadius
            color: cardColour.value
            strokeColor: borderColour.value
            strokeWidth: 0.5
        }

        HoverHandler {
            id: pointer
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: contextMenu.popup()
        }

        Row {
            id: content
            x: 14
            y: 14
            spacing: 12

            NudgeIcon {
                objectName: "nudgeIcon"
                kind: root.kind
                appPath: root.appPath
            }
            Column {
                id: texts
                width: root.width - 28 - 38 - 12 - (root.isFloating ? 16 : 0)
                spacing: 2

                LFText {
                    objectName: "nudgeTitle"
                    width: texts.width
                    size: 13.5
                    weight: Font.DemiBold
                    letterSpacing: -0.1
                    color: LFTheme.lfPrimaryText
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: root.title
                    Accessible.ignored: true
                }
                LFText {
                    objectName: "nudgeMessage"
                    width: texts.width
                    size: 12.5
                    color: messageColour.value
                    wrapMode: Text.Wrap
                    lineHeight: 1.1
                    textFormat: Text.RichText
                    text: NudgeCardTexts.styledMessage(root.message, root.emphasis, LFTheme.monoFamily,
                                                       LFTheme.lfPrimaryText)
                    Accessible.ignored: true
                }
                Item {
                    width: 1
                    height: 8
                }
                Row {
                    spacing: 6

                    T.AbstractButton {
                        id: actionButton
                        objectName: "nudgeActionButton"
                        text: root.actionTitle
                        implicitWidth: actionLabel.implicitWidth + 24
                        implicitHeight: 28
                        Accessible.name: text
                        onClicked: root.action()

                        background: ContinuousRoundedRectItem {
                            radius: height / 2
                            color: LFTheme.lfInk
                        }
                        contentItem: Item {
                            LFText {
                                id: actionLabel
                                anchors.centerIn: parent
                                size: 12
                                weight: Font.DemiBold
                                color: "white"
                                textFormat: Text.PlainText
                                text: actionButton.text
                            }
                        }
                    }
                    T.AbstractButton {
                        id: notNowButton
                        objectName: "nudgeNotNowButton"
                        text: "Not now"
                        implicitWidth: notNowLabel.implicitWidth + 16
                        implicitHeight: 28
                        Accessible.name: text
                        onClicked: root.notNow()

                        contentItem: Item {
                            LFText {
                                id: notNowLabel
                                anchors.centerIn: parent
                                size: 12
                                color: messageColour.value
                                text: notNowButton.text
                            }
                        }
                    }
                }
            }
        }

        T.AbstractButton {
            id: closeButton
            objectName: "nudgeCloseButton"
            visible: root.isFloating
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            implicitWidth: 20
            implicitHeight: 20
            Accessible.name: "Close"
            onClicked: root.close()

            background: Rectangle {
                radius: 10
                color: closeFill.value
            }
            contentItem: Item {
                LFSymbol {
                    anchors.centerIn: parent
                    name: "xmark"
                    pointSize: 8.5
                    weight: Font.Bold
                    color: LFTheme.lfSecondaryText
                }
            }
        }

        // The bottom two points of the card's own shape, cut at the countdown's share.
        Item {
            objectName: "nudgeCountdownBar"
            visible: root.isFloating
            anchors.bottom: parent.bottom
            width: parent.width * root.remaining
            height: 2
            clip: true
            enabled: false

            // Ten steps a second, each drawn out over its tenth of a second.
            Behavior on width {
                NumberAnimation {
                    duration: 100
                    easing.type: Easing.Linear
                }
            }

            ContinuousRoundedRectItem {
                y: 2 - card.height
                width: card.width
                height: card.height
                radius: root.cardRadius
                color: barColour.value
                opacity: 0.18
            }
        }
    }

    Menu {
        id: contextMenu
        objectName: "nudgeContextMenu"
        margins: root.menuInset

        MenuItem {
            objectName: "nudgeTurnOffItem"
            text: "Don’t show these again"
            onTriggered: root.turnOff()
        }
    }
}
