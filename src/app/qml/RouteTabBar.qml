pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI

// The tabs of a screen that shows several routes under one sidebar entry: text tabs on a
// capsule, the selected one on a raised pill that slides to the next selection with the settle
// spring. No selection counts as Smart Scan; a selection that is not among the tabs lights none.
Rectangle {
    id: bar

    // A list model with the roles route and title, left to right.
    required property var tabs
    required property string selection
    signal tabChosen(string route)

    readonly property string selectedRoute: selection.length > 0 ? selection : "smartScan"
    readonly property var settle: LFMotion.lfSettle
    readonly property Item selectedTab: {
        const count = repeater.count
        for (let index = 0; index < count; ++index) {
            const tab = repeater.itemAt(index)
            if (tab && tab.route === selectedRoute)
                return tab
        }
        return null
    }

    implicitWidth: row.implicitWidth + 2 * row.x
    implicitHeight: 30 + 2 * row.y
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: capsule.value

    LFColor {
        id: capsule
        light: "#EAEAE6"
        dark: "#26262A"
    }
    LFColor {
        id: idleTitle
        light: "#4A4A50"
        dark: "#C4C4C8"
    }

    Item {
        id: pill
        objectName: "routeTabPill"
        // Placed at once when the bar appears; only later moves slide.
        property bool placed: false
        visible: bar.selectedTab !== null
        x: bar.selectedTab ? row.x + bar.selectedTab.x : 0
        y: row.y
        width: bar.selectedTab ? bar.selectedTab.width : 0
        height: 30

        Behavior on x {
            enabled: pill.placed
            SpringAnimation { spring: bar.settle.spring; damping: bar.settle.damping }
        }
        Behavior on width {
            enabled: pill.placed
            SpringAnimation { spring: bar.settle.spring; damping: bar.settle.damping }
        }

        LFShadow {
            anchors.fill: parent
            cornerRadius: height / 2
            radius: 1
            offsetY: 1
            color: Qt.rgba(0, 0, 0, 0.08)
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: LFTheme.lfCard
        }
    }
    Component.onCompleted: Qt.callLater(() => pill.placed = true)

    Row {
        id: row
        x: 3
        y: 3
        spacing: 2

        Repeater {
            id: repeater
            model: bar.tabs

            delegate: AbstractButton {
                id: tab

                required property string route
                required property string title
                readonly property bool selected: route === bar.selectedRoute

                objectName: "routeTab-" + route
                implicitWidth: label.implicitWidth + 28
                implicitHeight: 30
                Accessible.role: Accessible.PageTab
                Accessible.name: title
                Accessible.selected: selected
                background: Item {}
                contentItem: Item {
                    LFText {
                        id: label
                        objectName: "routeTabTitle"
                        anchors.centerIn: parent
                        text: tab.title
                        size: 12.5
                        weight: tab.selected ? Font.DemiBold : Font.Medium
                        color: tab.selected ? LFTheme.lfPrimaryText : idleTitle.value
                    }
                }
                onClicked: bar.tabChosen(tab.route)
            }
        }
    }
}
