pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.App

// The application's commands, where a Mac would have its menu bar: updates, Settings, the
// "Navigate" menu, folding the sidebar and quitting. Their keys work from any page through the
// window's shortcuts; the menu shows them.
T.Menu {
    id: root

    required property AppContext context
    signal foldSidebarRequested()

    implicitWidth: 300
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    padding: 5
    modal: false

    delegate: AppMenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: root.contentModel
        interactive: false
        clip: true
        currentIndex: root.currentIndex
    }
    background: Item {
        implicitWidth: 300

        LFShadow {
            anchors.fill: parent
            cornerRadius: 9
            radius: 14
            offsetY: 6
            color: Qt.rgba(0, 0, 0, 0.12)
        }
        Rectangle {
            anchors.fill: parent
            radius: 9
            color: LFTheme.lfCard
            border.width: 1
            border.color: LFTheme.lfHairline
        }
    }

    AppMenuItem {
        objectName: "checkForUpdatesMenuItem"
        text: root.context.updateCommands.title
        enabled: root.context.updateCommands.enabled
        onTriggered: root.context.updateCommands.trigger()
    }
    AppMenuItem {
        text: "Settings…"
        shortcutText: "Ctrl+,"
        onTriggered: root.context.openSettings()
    }
    AppMenuSeparator {}
    T.Menu {
        id: navigateMenu
        objectName: "navigateMenu"
        title: root.context.appModel.navigationMenuTitle
        implicitWidth: 240
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        padding: 5
        delegate: AppMenuItem {}
        contentItem: ListView {
            implicitHeight: contentHeight
            model: navigateMenu.contentModel
            interactive: false
            currentIndex: navigateMenu.currentIndex
        }
        background: Item {
            implicitWidth: 240

            LFShadow {
                anchors.fill: parent
                cornerRadius: 9
                radius: 14
                offsetY: 6
                color: Qt.rgba(0, 0, 0, 0.12)
            }
            Rectangle {
                anchors.fill: parent
                radius: 9
                color: LFTheme.lfCard
                border.width: 1
                border.color: LFTheme.lfHairline
            }
        }

        Instantiator {
            model: root.context.appModel.navigationCommands
            delegate: AppMenuItem {
                required property string title
                required property string shortcut
                required property int index
                text: title
                shortcutText: shortcut
                onTriggered: root.context.appModel.runNavigationCommand(index)
            }
            onObjectAdded: (index, object) => navigateMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => navigateMenu.removeItem(object)
        }
    }
    AppMenuItem {
        objectName: "foldSidebarMenuItem"
        text: root.context.foldSidebarTitle
        shortcutText: root.context.foldSidebarShortcut
        onTriggered: root.foldSidebarRequested()
    }
    AppMenuSeparator {}
    AppMenuItem {
        text: "Quit Corvane"
        shortcutText: "Ctrl+Q"
        onTriggered: Qt.quit()
    }
}
