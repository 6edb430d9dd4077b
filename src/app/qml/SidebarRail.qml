pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.App

// The folded sidebar: each section a pill-shaped card of round tool buttons, then the Settings
// button and the free-space card, each on a round card. A button carries the busy pie of its
// tool, else a dot while the tool holds results.
Item {
    id: root

    required property SidebarModel sidebar
    required property string settingsSymbol
    required property string settingsTitle
    // What sits on the last card; none leaves the card out.
    property Component freeSpaceCard: null
    // The storage status whose after-cleanup notice shows above the Settings button; null shows none.
    property QtObject cleanupNoticeStatus: null
    signal routeChosen(string route)

    // The surface of every card: a 19-point rounded rectangle with a soft shadow and a hairline.
    component RailCard: Item {
        id: card
        default property alias content: inside.data
        implicitWidth: 38
        implicitHeight: inside.childrenRect.height + 8

        LFColor {
            id: cardEdge
            builder: LFColor.Twin
            light: Qt.rgba(0, 0, 0, 0.05)
            dark: Qt.rgba(1, 1, 1, 0.07)
        }
        LFShadow {
            anchors.fill: parent
            cornerRadius: 19
            radius: 9
            offsetY: 6
            color: Qt.rgba(0, 0, 0, 0.07)
        }
        Rectangle {
            anchors.fill: parent
            radius: 19
            color: LFTheme.lfCard
            border.width: 1
            border.color: cardEdge.value
        }
        Item {
            id: inside
            x: 4
            y: 4
            width: 30
            height: childrenRect.height
        }
    }

    component RailButton: AbstractButton {
        id: button

        required property string route
        required property string title
        required property string systemImage
        required property bool isSelected
        property bool hasResults: false
        property bool isBusy: false
        property int busyPercent: 0
        property string accessibilityValue: ""
        // The Settings button's symbol is a shade lighter.
        property bool isSettings: false

        width: 30
        height: 30
        hoverEnabled: true
        Accessible.name: title
        Accessible.description: accessibilityValue
        Accessible.selected: isSelected
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: title
        scale: hovered && !isSelected ? 1.06 : 1
        Behavior on scale { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad } }

        // Only the circle takes the pointer.
        containmentMask: QtObject {
            function contains(point: point): bool {
                const dx = point.x - 15
                const dy = point.y - 15
                return dx * dx + dy * dy <= 15 * 15
            }
        }

        LFColor {
            id: idleSymbol
            light: button.isSettings ? "#55555A" : "#3A3A40"
            dark: button.isSettings ? "#B4B4BA" : "#C4C4C8"
        }
        LFColor {
            id: idleFill
            light: "#F4F4F1"
            dark: "#1F1F23"
        }
        LFColor {
            id: hoverFill
            light: "#EAEAE5"
            dark: "#26262A"
        }
        LFColor {
            id: dotColor
            light: "#A9A9AE"
            dark: "#55555B"
        }

        background: Rectangle {
            radius: 15
            color: button.isSelected ? LFTheme.lfSelected : button.hovered ? hoverFill.value : idleFill.value
            Behavior on color { ColorAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad } }
        }
        contentItem: Item {
            LFSymbol {
                anchors.centerIn: parent
                width: 16
                height: 16
                name: button.systemImage
                weight: Font.Medium
                color: button.isSelected ? "white" : idleSymbol.value
            }
            SidebarBusyMark {
                // 2 points right and 2 up of the circle's top-right corner.
                x: 30 - width + 2
                y: -2
                isBusy: button.isBusy
                percent: button.busyPercent
                surround: LFTheme.lfCard
            }
            Rectangle {
                objectName: "railResultsDot"
                x: 30 - width + 1
                y: -1
                width: 7
                height: 7
                radius: 3.5
                color: dotColor.value
                border.width: 1.5
                border.color: LFTheme.lfCard
                visible: opacity > 0
                opacity: button.hasResults && !button.isBusy ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad } }
            }
        }
    }

    Column {
        id: foot
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        spacing: 7

        RailCleanupNotice {
            objectName: "railCleanupNotice"
            anchors.horizontalCenter: parent.horizontalCenter
            storageStatus: root.cleanupNoticeStatus
        }
        RailCard {
            objectName: "railSettingsCard"
            RailButton {
                objectName: "railButton-settings"
                route: "settings"
                title: root.settingsTitle
                systemImage: root.settingsSymbol
                isSelected: root.sidebar.settingsSelected
                isSettings: true
                onClicked: root.routeChosen(route)
            }
        }
        RailCard {
            objectName: "railFreeSpaceCard"
            visible: root.freeSpaceCard !== null
            Loader {
                width: 30
                height: 30
                sourceComponent: root.freeSpaceCard
            }
        }
    }

    Flickable {
        id: list
        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: foot.top
        anchors.bottomMargin: 7
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: LFScrollBar {
            objectName: "railScrollBar"
            width: 7
        }

        Column {
            id: column
            width: list.width
            topPadding: 4
            bottomPadding: 4
            spacing: 6

            Repeater {
                model: root.sidebar.sections

                delegate: RailCard {
                    id: section

                    required property string label
                    required property SidebarRouteListModel routes

                    objectName: "railSection-" + label
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    Accessible.role: Accessible.Grouping
                    Accessible.name: label

                    Column {
                        spacing: 3

                        Repeater {
                            model: section.routes

                            delegate: RailButton {
                                required hasResults
                                required isBusy
                                required busyPercent
                                required accessibilityValue

                                objectName: "railButton-" + route
                                onClicked: root.routeChosen(route)
                            }
                        }
                    }
                }
            }
        }
    }
}
