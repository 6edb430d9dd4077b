import QtQuick
import QtQuick.Controls
import Corvane.UI

// One app's grant in the App Permissions list: its tick box (a lock for a grant the reset tool
// cannot take back), icon, name and second line, and the month it was last changed. A click on a
// grant that can be taken back, while the page is not taking grants back, asks the page to tick
// it; the tooltip names the client or says where to change it; a right click offers the app in
// the file manager.
Item {
    id: root

    property string recordID
    property string displayName
    property string subtitle
    property string tooltip
    property string sinceText
    property bool canReset: false
    property bool isSelected: false
    property bool isDisabled: false
    property string applicationURL
    property string applicationPath
    property string bundleIdentifier

    readonly property bool clickable: canReset && !isDisabled

    signal toggled()
    signal revealRequested(string path)

    implicitHeight: content.implicitHeight + 20
    implicitWidth: 320

    Accessible.role: Accessible.Button
    Accessible.name: displayName
    Accessible.description: subtitle
    Accessible.checkable: canReset
    Accessible.checked: isSelected

    LFColor { id: noteGrey; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: line; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.05); dark: Qt.rgba(1, 1, 1, 0.07) }

    Rectangle {
        objectName: "rowLine"
        width: parent.width
        height: 1
        color: line.value
    }

    // Box, icon, names, a flexible space of at least 6 and the date, 12 apart.
    Item {
        id: content
        x: 2
        y: 10
        width: root.width - 4
        implicitHeight: Math.max(32, names.implicitHeight)
        height: implicitHeight

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18

            LFCheckbox {
                objectName: "rowCheckbox"
                visible: root.canReset
                checkState: root.isSelected ? LFCheckbox.On : LFCheckbox.Off
                size: 18
            }
            LFSymbol {
                objectName: "rowLock"
                anchors.centerIn: parent
                visible: !root.canReset
                name: "lock"
                pointSize: 11
                weight: Font.DemiBold
                color: LFTheme.lfTertiaryText
            }
        }
        LFAppIcon {
            x: 18 + 12
            anchors.verticalCenter: parent.verticalCenter
            applicationURL: root.applicationURL
            bundleIdentifier: root.bundleIdentifier
            fallbackSystemImage: "app.dashed"
            size: 32
        }
        Column {
            id: names
            x: 18 + 12 + 32 + 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, content.width - x - 12 - 6 - (since.visible ? 12 + since.width : 0))
            spacing: 1

            LFText {
                objectName: "rowName"
                width: parent.width
                text: root.displayName
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                size: 13
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            LFText {
                objectName: "rowSubtitle"
                width: parent.width
                text: root.subtitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                size: 11.5
                color: LFTheme.lfSecondaryText
            }
        }
        LFText {
            id: since
            objectName: "rowSince"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.sinceText.length > 0
            width: implicitWidth
            text: root.sinceText
            textFormat: Text.PlainText
            size: 11.5
            color: noteGrey.value
        }
    }

    LFClickArea {
        id: pointer
        objectName: "rowPointer"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: root.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
        tabStop: root.clickable
        focusRingGap: 0
        Accessible.ignored: true
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton && root.applicationPath.length > 0)
                menu.popup()
        }
        onActivated: {
            if (root.clickable)
                root.toggled()
        }
        ToolTip.visible: containsMouse && root.tooltip.length > 0
        ToolTip.delay: 600
        ToolTip.text: root.tooltip
    }

    Menu {
        id: menu
        objectName: "rowMenu"

        MenuItem {
            objectName: "rowShowInFinder"
            text: "Show in Finder"
            onTriggered: root.revealRequested(root.applicationPath)
        }
    }
}
