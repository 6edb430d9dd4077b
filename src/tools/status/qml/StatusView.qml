import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Status

// The Status route's page: the live tiles and running apps in a scrolling column no wider than
// 1100 points, and the speed test panel over everything while it is open. Sampling runs only
// while the page is on screen.
Item {
    id: root

    required property StatusModel model
    // The startup volume's StorageCapacitySnapshot, or null while it is not measured.
    property var storage: null
    // Opens another tool's page by route name.
    property var navigate: function(route) {}

    readonly property string navigationTitle: "Status"

    StatusPageModel {
        id: pageState
        objectName: "statusPageModel"
        status: root.model
        // A minimised or hidden window shows nothing either, so what the page samples stops too.
        shown: root.visible && root.Window.visibility !== Window.Minimized && root.Window.visibility !== Window.Hidden
        onOpenRoute: route => root.navigate(route)
    }

    // The reading goes in before the word that there is one, so the tiles never show a stale one;
    // the page's storage is a typed value and takes no null.
    function handOnStorage() {
        const measured = root.storage !== null && root.storage !== undefined
        if (measured)
            pageState.storage = root.storage
        pageState.hasStorage = measured
    }
    onStorageChanged: handOnStorage()
    Component.onCompleted: handOnStorage()

    LFPageBackground {
        anchors.fill: parent
    }

    Flickable {
        id: scroller
        objectName: "statusScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: 26 + page.height + 22
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: LFScrollBar {
            objectName: "statusScrollBar"
        }

        StatusPage {
            id: page
            objectName: "statusPage"
            y: 26
            width: Math.min(1100, Math.max(0, scroller.width - 80))
            x: (scroller.width - width) / 2
            height: implicitHeight
            pageModel: pageState
        }
    }

    Item {
        id: panelLayer
        anchors.fill: parent
        visible: opacity > 0
        opacity: pageState.status && pageState.status.isSpeedPanelOpen ? 1 : 0

        Behavior on opacity { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutCubic } }

        Loader {
            anchors.fill: parent
            active: panelLayer.visible
            sourceComponent: StatusSpeedPanel {
                objectName: "speedPanel"
                pageModel: pageState
            }
        }
    }
}
