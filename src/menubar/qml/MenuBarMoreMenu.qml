import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI

// The popover's "More" menu: "Open Corvane", "Mac Health", "Activity Monitor" and, after a
// divider, "Quit Corvane". Each item only sends its signal. Without a system monitor to open,
// the monitor's item says so and takes no presses.
T.Menu {
    id: root

    property bool hasActivityMonitor: true

    signal openCorvane()
    signal openMacHealth()
    signal openActivityMonitor()
    signal quit()

    implicitWidth: 200
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    padding: 5
    modal: false

    component MoreItem: T.MenuItem {
        id: item
        implicitWidth: 190
        implicitHeight: 24
        leftPadding: 10
        rightPadding: 10
        contentItem: LFText {
            size: 13
            color: !item.enabled ? LFTheme.lfTertiaryText : item.highlighted ? "white" : LFTheme.lfPrimaryText
            text: item.text
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 5
            color: item.highlighted ? LFTheme.lfAccent : "transparent"
        }
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: root.contentModel
        interactive: false
        currentIndex: root.currentIndex
    }
    background: Rectangle {
        implicitWidth: 200
        radius: 8
        color: LFTheme.lfCard
        border.width: 1
        border.color: LFTheme.lfHairline
    }

    MoreItem {
        objectName: "moreOpenCorvane"
        text: "Open Corvane"
        onTriggered: root.openCorvane()
    }
    MoreItem {
        objectName: "moreMacHealth"
        text: "Mac Health"
        onTriggered: root.openMacHealth()
    }
    MoreItem {
        objectName: "moreActivityMonitor"
        text: root.hasActivityMonitor ? "Activity Monitor" : "No system monitor found"
        enabled: root.hasActivityMonitor
        onTriggered: root.openActivityMonitor()
    }
    T.MenuSeparator {
        implicitHeight: 9
        contentItem: Rectangle {
            implicitHeight: 1
            color: LFTheme.lfHairline
        }
    }
    MoreItem {
        objectName: "moreQuit"
        text: "Quit Corvane"
        onTriggered: root.quit()
    }
}
