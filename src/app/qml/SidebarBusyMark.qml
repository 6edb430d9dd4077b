import QtQuick
import Corvane.UI

// The busy pie of a sidebar entry: it grows from nothing as the tool starts working and
// shrinks away, keeping its last share, when the tool stops.
Item {
    id: mark

    required property bool isBusy
    required property int percent
    required property color surround

    property real presence: isBusy ? 1 : 0
    Behavior on presence { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad } }

    width: 12
    height: 12
    visible: presence > 0
    opacity: presence
    scale: Math.max(presence, 0.00001)

    SidebarBusyPie {
        objectName: "sidebarBusyPie"
        anchors.fill: parent
        // While it shrinks away it keeps the share it had.
        percent: mark.isBusy ? mark.percent : lastPercent
        surround: mark.surround
        property int lastPercent: 0
        Binding on lastPercent {
            when: mark.isBusy
            value: mark.percent
            restoreMode: Binding.RestoreNone
        }
    }
}
