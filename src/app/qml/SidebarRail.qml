pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI

// The folded sidebar: one symbol per tool, the title in a tooltip.
Item {
    id: root

    required property var sections
    required property string highlightedRoute
    required property bool settingsSelected
    required property string settingsSymbol
    required property string settingsTitle
    signal routeChosen(string route)

    component RailButton: AbstractButton {
        id: button

        required property string route
        required property string title
        required property string systemImage
        required property bool isSelected

        width: 40
        height: 28
        hoverEnabled: true
        Accessible.name: title
        Accessible.selected: isSelected
        ToolTip.visible: hovered
        ToolTip.delay: 400
        ToolTip.text: title

        background: Rectangle {
            radius: 9
            color: button.isSelected ? LFTheme.lfCard
                 : button.hovered ? Qt.rgba(0, 0, 0, LFTheme.dark ? 0 : 0.045) : "transparent"
            border.width: button.isSelected ? 1 : 0
            border.color: LFTheme.lfHairline
        }
        contentItem: Item {
            LFSymbol {
                anchors.centerIn: parent
                width: 17
                height: 17
                name: button.systemImage
                weight: Font.Medium
                color: button.isSelected ? LFTheme.lfInk : LFTheme.lfSecondaryText
            }
        }
    }

    Flickable {
        id: list
        anchors.fill: parent
        anchors.bottomMargin: 56
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: list.width
            topPadding: 4
            spacing: 8

            Repeater {
                model: root.sections

                delegate: Column {
                    id: section

                    required property var modelData

                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    spacing: 2

                    Repeater {
                        model: section.modelData.routes

                        delegate: RailButton {
                            required property var modelData

                            objectName: "railButton-" + modelData.route
                            route: modelData.route
                            title: modelData.title
                            systemImage: modelData.systemImage
                            isSelected: modelData.route === root.highlightedRoute
                            onClicked: root.routeChosen(route)
                        }
                    }
                }
            }
        }
    }

    RailButton {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        route: "settings"
        title: root.settingsTitle
        systemImage: root.settingsSymbol
        isSelected: root.settingsSelected
        onClicked: root.routeChosen(route)
    }
}
