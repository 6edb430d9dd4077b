import QtQuick
import Corvane.UI

// Shows the page of the selected route and moves between pages in one change: the new
// page fades in over 0.3 s on a window-coloured backing while the old one stays a moment
// and fades out behind it, both over 0.5 s; with motion reduced the two cross-fade in
// 0.15 s. Each page is built from pageFor(route) when set, else from page, and may declare
//   property real pageArrival, property real pageDeparture   (set during the change)
//   property bool pageArrivesOverStartPage                   (a start page was showing)
//   property string route                                    (the route it shows)
// and reports that it is a tool's start page with `property bool isStartPage: true` (or by
// holding a ToolIdlePage, which reports itself).
Item {
    id: root

    property string route
    property Component page
    property var pageFor: null
    property bool reduceMotion: LFMotion.reduceMotion

    // The pages on screen, the arriving one last.
    property var holders: []
    // The page of the current route.
    readonly property Item currentPage: holders.length > 0 ? holders[holders.length - 1].content : null
    readonly property bool startPageShown: holders.some(holder => holder.isStartPage)
    // What the arriving page is told: held for 0.56 s from the latest change of route, so
    // it says whether a start page was showing when the change began.
    property bool overStartPage: false

    Timer {
        id: holdOverStartPage
        interval: 560
        onTriggered: root.overStartPage = Qt.binding(() => root.startPageShown)
    }

    function componentFor(route) {
        return typeof pageFor === "function" ? pageFor(route) : page
    }

    function show(animated) {
        if (animated) {
            overStartPage = overStartPage
            holdOverStartPage.restart()
        } else {
            overStartPage = Qt.binding(() => root.startPageShown)
        }
        for (const holder of holders)
            holder.leave(animated)
        const holder = holderComponent.createObject(root, { route: route, plain: reduceMotion })
        holders = holders.concat([holder])
        holder.arrive(animated)
    }

    function forget(holder) {
        holders = holders.filter(other => other !== holder)
        holder.destroy()
    }

    onRouteChanged: show(true)
    Component.onCompleted: show(false)

    Component {
        id: holderComponent

        Item {
            id: holder

            property string route
            property bool plain: false
            property real arrival: 1
            property real departure: 0
            property real fade: 1
            property bool leaving: false
            property Item content: null
            // Start pages inside the page (ToolIdlePage) count themselves here while shown.
            property int startPagesShown: 0
            readonly property bool isStartPage: content !== null && content.isStartPage === true
                                                || startPagesShown > 0
            // For views inside the page that read the transition from their surroundings.
            readonly property real pageArrival: arrival
            readonly property real pageDeparture: departure

            width: root.width
            height: root.height
            z: leaving ? -1 : 0
            opacity: plain ? fade
                           : leaving ? LFMotion.leavingOpacity(departure) : LFMotion.arrivingOpacity(arrival)

            Rectangle {
                objectName: "pageBacking"
                anchors.fill: parent
                visible: !holder.plain
                color: LFTheme.lfWindow
                opacity: LFMotion.arrivingBackingOpacity(holder.arrival, root.overStartPage, holder.isStartPage)
            }

            NumberAnimation {
                id: arriving
                target: holder
                property: "arrival"
                from: 0
                to: 1
                duration: LFMotion.pageChangeDuration
            }
            NumberAnimation {
                id: departing
                target: holder
                property: "departure"
                from: 0
                to: 1
                duration: LFMotion.pageChangeDuration
                onFinished: root.forget(holder)
            }
            NumberAnimation {
                id: fading
                target: holder
                property: "fade"
                duration: LFMotion.reducedChangeDuration
                easing.type: Easing.InOutQuad
                onFinished: {
                    if (holder.leaving)
                        root.forget(holder)
                }
            }

            function arrive(animated) {
                const component = root.componentFor(route)
                if (component) {
                    content = component.createObject(holder)
                    if (content) {
                        content.width = Qt.binding(() => holder.width)
                        content.height = Qt.binding(() => holder.height)
                        if (content.route !== undefined)
                            content.route = route
                        if (content.pageArrival !== undefined)
                            content.pageArrival = Qt.binding(() => holder.arrival)
                        if (content.pageDeparture !== undefined)
                            content.pageDeparture = Qt.binding(() => holder.departure)
                        if (content.pageArrivesOverStartPage !== undefined)
                            content.pageArrivesOverStartPage = Qt.binding(() => root.overStartPage)
                    }
                }
                if (!animated)
                    return
                if (plain) {
                    fade = 0
                    fading.to = 1
                    fading.start()
                } else {
                    arriving.start()
                }
            }

            function leave(animated) {
                arriving.stop()
                fading.stop()
                arrival = 1
                leaving = true
                if (!animated) {
                    root.forget(holder)
                } else if (plain) {
                    fading.to = 0
                    fading.start()
                } else {
                    departing.start()
                }
            }
        }
    }
}
