import QtQuick
import Corvane.UI

// Several routes under one sidebar entry: the tab bar above the page of the selected route.
// A page inside hides the bar while it counts itself in routeTabsHiders (the done page does);
// the bar fades out and back in over 0.25 s and the page moves up and down with it.
Item {
    id: screen

    // A list model with the roles route and title.
    required property var tabs
    required property string selection
    // Made once inside the screen; given this screen's route when it declares one.
    property Component page
    property string route
    signal tabChosen(string route)

    // Pages inside that ask for the bar to be hidden; any one of them hides it.
    property int routeTabsHiders: 0
    readonly property bool hidesTabs: routeTabsHiders > 0
    // 1 with the bar shown, 0 with it hidden.
    property real barShown: 1

    onHidesTabsChanged: {
        fade.to = hidesTabs ? 0 : 1
        fade.restart()
    }

    NumberAnimation {
        id: fade
        objectName: "routeTabsFade"
        target: screen
        property: "barShown"
        duration: 250
        easing.type: Easing.InOutQuad
    }

    Rectangle {
        anchors.fill: parent
        color: LFTheme.lfWindow
    }

    RouteTabBar {
        id: bar
        objectName: "routeTabBar"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 14
        opacity: screen.barShown
        visible: opacity > 0
        tabs: screen.tabs
        selection: screen.selection
        onTabChosen: route => screen.tabChosen(route)
    }

    Item {
        id: content
        objectName: "routeTabsContent"
        y: (14 + bar.height + 4) * screen.barShown
        width: parent.width
        height: parent.height - y

        ComponentInstance {
            anchors.fill: parent
            component: screen.page
            prepare: page => {
                if (page.route !== undefined)
                    page.route = Qt.binding(() => screen.route)
            }
        }
    }
}
