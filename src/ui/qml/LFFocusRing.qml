import QtQuick
import Corvane.UI

// The keyboard's mark on a control: an outline just outside it, shown while the control has the
// focus and got it from Tab or Shift+Tab (a click never shows it). Put one inside the control;
// an item that is not a Control sets `shown` itself.
Item {
    id: root

    // The control it outlines; its parent by default.
    property Item target: parent
    // The control's own corner radius; the outline follows it at the gap.
    property real cornerRadius: height / 2
    property real gap: 3
    property bool shown: fromKeyboard(target)

    // True while `item` has the focus and Tab or Shift+Tab gave it.
    function fromKeyboard(item) {
        return item !== null && item.activeFocus
            && (item.focusReason === Qt.TabFocusReason || item.focusReason === Qt.BacktabFocusReason)
    }

    objectName: "focusRing"
    x: -gap
    y: -gap
    width: (target ? target.width : 0) + 2 * gap
    height: (target ? target.height : 0) + 2 * gap
    z: 100
    visible: shown

    Rectangle {
        anchors.fill: parent
        radius: Math.min(height / 2, root.cornerRadius + root.gap)
        color: "transparent"
        border.width: 2
        // The link blue: it stands out from the ink of dark buttons and from light cards alike.
        border.color: LFTheme.lfLink
    }
}
