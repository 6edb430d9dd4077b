pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// The full sidebar: the tools by section under their headings, Settings at the foot.
Item {
    id: root

    // [{ id, title, routes: [{ route, title, systemImage, folderColor }] }]
    required property var sections
    // The route whose row is lit.
    required property string highlightedRoute
    required property string settingsTitle
    required property string settingsSymbol
    required property bool settingsSelected
    signal routeChosen(string route)

    Flickable {
        id: list
        anchors.fill: parent
        anchors.bottomMargin: footer.height + 4
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 12
            width: list.width - 24
            topPadding: 6
            bottomPadding: 20
            spacing: 13

            Repeater {
                model: root.sections

                delegate: Column {
                    id: section

                    required property var modelData

                    width: column.width
                    spacing: 1

                    Text {
                        visible: section.modelData.title.length > 0
                        leftPadding: 10
                        rightPadding: 10
                        bottomPadding: 3
                        text: section.modelData.title
                        color: LFTheme.lfTertiaryText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        Accessible.role: Accessible.Heading
                    }

                    Repeater {
                        model: section.modelData.routes

                        delegate: SidebarRow {
                            required property var modelData

                            objectName: "sidebarRow-" + modelData.route
                            width: section.width
                            route: modelData.route
                            title: modelData.title
                            systemImage: modelData.systemImage
                            folderColor: modelData.folderColor
                            isSelected: modelData.route === root.highlightedRoute
                            onClicked: root.routeChosen(route)
                        }
                    }
                }
            }
        }
    }

    SidebarRow {
        id: footer
        objectName: "sidebarRow-settings"
        x: 12
        width: root.width - 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        route: "settings"
        title: root.settingsTitle
        systemImage: root.settingsSymbol
        folderColor: ""
        isSelected: root.settingsSelected
        onClicked: root.routeChosen(route)
    }
}
