import QtQuick
import "PageEnvironment.js" as PageEnvironment

// Keeps Tab and Shift+Tab among the controls of a sheet drawn over a page (a popup already does
// this itself) while `active`: focus that leaves it comes back to its first control, or to its
// last when Shift+Tab took it out past the first. While active it also holds the window's
// LFModalCover, which dims and blocks everything of the window outside `backdrop`.
Item {
    id: root

    property bool active: true
    // The sheet; the fence's parent by default.
    property Item sheet: parent

    property Item lastInside: null

    // What the sheet dims over the page: clicks there are the sheet's own; the sheet's parent by
    // default. Outside it the window's cover draws `outsideColor` at `outsideOpacity` and asks
    // the sheet to close through `outsideClicked`, as a click on its backdrop would.
    property Item backdrop: sheet ? sheet.parent : null
    property color outsideColor: Qt.rgba(30 / 255, 30 / 255, 32 / 255, 0.12)
    property real outsideOpacity: 1
    signal outsideClicked()

    property Item coverHost: null
    readonly property bool holdsCover: active && backdrop !== null
    function reportCover() {
        if (!coverHost)
            return
        if (holdsCover)
            coverHost.modalCover.hold(root)
        else
            coverHost.modalCover.release(root)
    }
    onHoldsCoverChanged: reportCover()
    Component.onDestruction: if (coverHost) coverHost.modalCover.release(root)

    function inside(item) {
        for (let at = item; at && sheet; at = at.parent) {
            if (at === sheet)
                return true
        }
        return false
    }
    // The sheet's controls in Tab order.
    function stops() {
        const found = []
        let item = sheet.nextItemInFocusChain(true)
        while (item && inside(item) && found.indexOf(item) < 0 && found.length < 500) {
            found.push(item)
            item = item.nextItemInFocusChain(true)
        }
        return found
    }

    // Where the focus went: inside, it is remembered; outside, it is brought back.
    function follow() {
        const focused = Window.activeFocusItem
        if (inside(focused)) {
            lastInside = focused
            return
        }
        if (!active || !sheet || !sheet.visible || !focused)
            return
        const controls = stops()
        // A sheet with nothing to press keeps the focus itself.
        if (controls.length === 0) {
            sheet.forceActiveFocus()
            return
        }
        const backwards = focused.focusReason === Qt.BacktabFocusReason
            || (lastInside !== null && lastInside === controls[0] && controls.length > 1)
        const reason = backwards ? Qt.BacktabFocusReason : Qt.TabFocusReason
        controls[backwards ? controls.length - 1 : 0].forceActiveFocus(reason)
    }

    Connections {
        target: root.active ? root.Window.window : null
        // Once the change is over: moving the focus while it moves is undone by the move.
        // A fence being torn down with its page may still hear the window once.
        function onActiveFocusItemChanged() { if (root) Qt.callLater(root.follow) }
    }
    // A sheet that opens while the focus is on the page under it takes the focus, so the keys
    // never reach what it covers.
    function takeFocus() {
        lastInside = null
        if (active && sheet && !inside(Window.activeFocusItem))
            sheet.forceActiveFocus()
    }
    onActiveChanged: takeFocus()
    Component.onCompleted: {
        const host = PageEnvironment.find(parent, "modalCover")
        coverHost = host && host.modalCover ? host : null
        reportCover()
        takeFocus()
    }
}
