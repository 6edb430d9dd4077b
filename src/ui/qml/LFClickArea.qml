import QtQuick
import Corvane.UI

// A click area the keyboard reaches too: while it is enabled and visible Tab and Shift+Tab stop
// on it with the outline, and Space, Return or Enter press it as a left click does. Put what it
// does in onActivated; onClicked stays for the other buttons. An area whose left click means
// more than a press (a drag across it, say) sets clicksActivate to false and calls on itself.
MouseArea {
    id: root

    // False for an area the keyboard passes over, as when its click does nothing just now.
    property bool tabStop: true
    property bool clicksActivate: true
    property real focusRingRadius: 8
    property real focusRingGap: 3

    // A left click, or Space, Return or Enter while it has the focus.
    signal activated()

    function activate() {
        if (enabled)
            root.activated()
    }

    // Kept while it has the focus (Qt refuses to drop it then); it goes once the focus moves on.
    activeFocusOnTab: (tabStop && enabled && visible) || activeFocus
    readonly property bool drawsFocusRing: true
    Accessible.role: Accessible.Button
    Accessible.focusable: activeFocusOnTab
    Accessible.onPressAction: root.activate()

    onClicked: mouse => {
        if (root.clicksActivate && mouse.button === Qt.LeftButton)
            root.activated()
    }
    Keys.onSpacePressed: root.activate()
    Keys.onReturnPressed: root.activate()
    Keys.onEnterPressed: root.activate()

    // Only Tab and Shift+Tab give it the focus (a click does not), so the outline shows whenever
    // it has it. Made only then: a list holds many areas and few ever get the focus.
    Loader {
        z: 100
        active: root.activeFocus
        sourceComponent: LFFocusRing {
            target: root
            cornerRadius: root.focusRingRadius
            gap: root.focusRingGap
            shown: true
        }
    }
}
