import QtQuick
import Corvane.UI
import "PageEnvironment.js" as PageEnvironment

// A tool's start page: a 44-point top row for a trailing control, the tool's start card
// centred in the middle (dimmed and disabled when asked), and a 56-point footer row that
// arrives after the card's rows. While shown it tells the page host that a start page is
// on screen.
Item {
    id: root

    // The tool's name, written in the card's eyebrow whatever the card's own.
    property string name
    property ToolIdleHero hero: null
    property Component trailing: null
    property Component footer: null
    property bool isHeroDisabled: false

    readonly property Item pageEnvironment: PageEnvironment.find(parent, "pageArrival")
    property real arrival: pageEnvironment ? pageEnvironment.pageArrival : 1
    property real departure: pageEnvironment && pageEnvironment.pageDeparture !== undefined
                             ? pageEnvironment.pageDeparture : 0

    onHeroChanged: adopt()
    property Item adopted: null
    function adopt() {
        if (adopted && adopted !== hero)
            adopted.parent = null
        adopted = hero
        if (!hero)
            return
        hero.parent = heroArea
        hero.anchors.fill = heroArea
        hero.name = Qt.binding(() => root.name)
        hero.arrival = Qt.binding(() => root.arrival)
        hero.departure = Qt.binding(() => root.departure)
    }

    // The page host counts the start pages shown inside it.
    property Item startPageHost: null
    property bool reportsStartPage: false
    function reportStartPage(shown) {
        if (!startPageHost || shown === reportsStartPage)
            return
        startPageHost.startPagesShown += shown ? 1 : -1
        reportsStartPage = shown
    }
    onVisibleChanged: reportStartPage(visible)
    Component.onCompleted: {
        adopt()
        startPageHost = PageEnvironment.find(parent, "startPagesShown")
        reportStartPage(visible)
    }
    Component.onDestruction: reportStartPage(false)

    Item {
        id: topRow
        objectName: "idleTopRow"
        x: 40
        y: 26
        width: Math.max(0, root.width - 80)
        height: 44

        ComponentInstance {
            objectName: "idleTrailing"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: implicitWidth
            height: implicitHeight
            component: root.trailing
        }
    }

    Item {
        id: heroArea
        objectName: "idleHeroArea"
        y: topRow.y + topRow.height
        width: root.width
        height: Math.max(0, root.height - y - footerRow.height)
        // Only ever adds the restriction: a page disabled further up stays disabled.
        enabled: !root.isHeroDisabled
        opacity: root.isHeroDisabled ? 0.6 : 1
        // Dimmed as one picture: the folder's papers must not show through its front.
        layer.enabled: root.isHeroDisabled
    }

    Item {
        id: footerRow
        objectName: "idleFooterRow"
        x: 40
        y: root.height - height
        width: Math.max(0, root.width - 80)
        height: 56
        opacity: LFMotion.staggerOpacity(8, root.arrival, root.departure)
        transform: Translate { y: LFMotion.staggerOffset(8, root.arrival, root.departure) }

        ComponentInstance {
            objectName: "idleFooter"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            height: implicitHeight
            component: root.footer
        }
    }
}
