import QtQuick
import QtQuick.Controls
import Corvane.UI

// Folds the sidebar into its rail and back; the shortcut belongs to the application's command.
AbstractButton {
    id: control

    required property bool isFolded
    property string shortcutText: ""

    implicitWidth: 28
    implicitHeight: 24
    hoverEnabled: true
    Accessible.name: isFolded ? "Unfold Sidebar" : "Fold Sidebar"
    ToolTip.visible: hovered
    ToolTip.delay: 600
    // The help text names the shortcut in both states.
    readonly property string tooltipText: (isFolded ? "Unfold Sidebar" : "Fold Sidebar") + " (" + shortcutText + ")"
    ToolTip.text: tooltipText

    background: Rectangle {
        radius: 6
        color: control.hovered ? Qt.rgba(0, 0, 0, LFTheme.dark ? 0 : 0.05) : "transparent"
    }
    // A window with its left column marked: the sidebar symbol.
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 17
            height: 13
            radius: 3
            color: "transparent"
            border.width: 1.4
            border.color: LFTheme.lfSecondaryText

            Rectangle {
                x: 5.5
                y: 1
                width: 1.4
                height: parent.height - 2
                color: LFTheme.lfSecondaryText
            }
        }
    }
}
