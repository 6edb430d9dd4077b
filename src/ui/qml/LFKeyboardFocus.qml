import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// One per window. For the buttons that are not the design system's own: while such a button has
// the focus from Tab or Shift+Tab it is outlined over everything, and Return or Enter presses
// it as Space does (the design system's controls draw their own outline and take Return
// themselves; they say so with drawsFocusRing). For every control Tab reaches: it is scrolled
// into view.
Item {
    id: root

    // The window's focused item when it is such a button, else null.
    readonly property Item button: {
        const focused = Window.activeFocusItem
        if (!focused || focused.drawsFocusRing === true || typeof focused.toggle !== "function")
            return null
        return focused
    }
    readonly property bool shown: button !== null && ring.fromKeyboard(button)

    parent: T.Overlay.overlay
    anchors.fill: parent
    z: 1000000

    // Where the button is now, read again each frame while it is shown: scrolling and page
    // changes move it without telling.
    function place() {
        if (!shown || !button)
            return
        const at = button.mapToItem(root, 0, 0)
        ring.x = at.x - ring.gap
        ring.y = at.y - ring.gap
        ring.width = button.width + 2 * ring.gap
        ring.height = button.height + 2 * ring.gap
    }
    onShownChanged: place()
    onButtonChanged: place()

    Connections {
        target: root.shown ? root.Window.window : null
        function onAfterAnimating() { root.place() }
    }

    // A control that Tab reaches out of view is scrolled into it, in every list or column
    // around it, a little clear of the edge.
    function reveal() {
        const focused = Window.activeFocusItem
        if (!focused || !focused.visible)
            return
        if (focused.focusReason !== undefined && !ring.fromKeyboard(focused))
            return
        for (let at = focused.parent; at; at = at.parent) {
            if (at.contentY === undefined || at.contentItem === undefined || typeof at.flick !== "function")
                continue
            const shown = focused.mapToItem(at.contentItem, 0, 0)
            const y = scrolledTo(at.contentY, shown.y, focused.height, at.height, at.originY, at.contentHeight)
            if (y !== at.contentY)
                at.contentY = y
            const x = scrolledTo(at.contentX, shown.x, focused.width, at.width, at.originX, at.contentWidth)
            if (x !== at.contentX)
                at.contentX = x
        }
    }
    // Where a view at `position` showing `extent` of its content scrolls to show the span from
    // `start`, `length` long, 12 points clear of its edges where there is room.
    function scrolledTo(position, start, length, extent, origin, contentLength) {
        const margin = 12
        const highest = Math.max(origin, origin + contentLength - extent)
        if (start - margin < position)
            return Math.max(origin, Math.min(position, start - margin))
        if (start + length + margin > position + extent)
            return Math.min(highest, Math.max(position, start + length + margin - extent))
        return position
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            root.followRows()
            Qt.callLater(root.reveal)
        }
    }

    // The rows of the list or grid the focus is in, or was in last, stay in the item tree in
    // their order on screen, so Tab walks them top to bottom however they were made.
    LFScreenOrder { id: rowOrder }

    // What had the focus before: a Tab that moved it from there into rows not yet in order is
    // taken on to where it goes once they are.
    property Item lastFocused: null

    function followRows() {
        const focused = Window.activeFocusItem
        const from = lastFocused
        lastFocused = focused
        const holder = rowsHolderOf(focused)
        if (!holder) {
            rowOrder.keepInOrder()
            return
        }
        const moved = from !== null && focused !== null && from !== focused && from.visible
        const forward = moved && from.nextItemInFocusChain(true) === focused
        const backward = moved && !forward && from.nextItemInFocusChain(false) === focused
        rowOrder.holder = holder
        rowOrder.keepInOrder()
        if (!forward && !backward)
            return
        let meant = from.nextItemInFocusChain(forward)
        // Coming into the list from outside, Tab starts at the first row in view (Shift+Tab at
        // the last): the view keeps rows made out of sight, above and below, and its current row
        // wherever it scrolled to.
        if (meant && !isInside(from, holder))
            meant = firstInView(meant, holder, forward)
        // Once the window has finished this move: the window gives a focus taken during it back
        // to where Tab went.
        if (meant && meant !== focused)
            Qt.callLater(root.moveFocus, meant, forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    function moveFocus(item, reason) {
        if (item && item.visible)
            item.forceActiveFocus(reason)
    }
    function isInside(item, holder) {
        for (let at = item; at; at = at.parent) {
            if (at === holder)
                return true
        }
        return false
    }
    // From `start` on along the focus chain, the first control of `holder`'s rows that its view
    // shows; `start` when it shows none.
    function firstInView(start, holder, forward) {
        const view = holder.parent
        for (let at = start, steps = 0; at && isInside(at, holder) && steps < 10000;
             at = at.nextItemInFocusChain(forward), ++steps) {
            const shown = at.mapToItem(view, 0, 0)
            if (shown.y + at.height > 0.5 && shown.y < view.height - 0.5
                    && shown.x + at.width > 0.5 && shown.x < view.width - 0.5)
                return at
        }
        return start
    }
    // The content item of the nearest list or grid around `item`.
    function rowsHolderOf(item) {
        for (let at = item; at && at.parent; at = at.parent) {
            const view = at.parent.parent
            if (view && view.contentItem === at.parent && view.model !== undefined && typeof view.flick === "function")
                return at.parent
        }
        return null
    }

    LFFocusRing {
        id: ring
        objectName: "windowFocusRing"
        target: null
        shown: root.shown
        cornerRadius: root.button && root.button.background && root.button.background.radius !== undefined
                      ? root.button.background.radius : 8
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        // The whole application's, for a window's own would be blocked inside a modal popup
        // (a sheet), where its buttons need Return as much; only this window's while it is active.
        context: Qt.ApplicationShortcut
        enabled: root.shown && root.button.enabled && root.Window.active
        onActivated: {
            // As Space does: a switch or a check box hears that it was toggled, then clicked.
            const pressed = root.button
            if (pressed.checkable) {
                pressed.toggle()
                pressed.toggled()
            }
            pressed.clicked()
        }
    }
}
