import QtQuick
import Corvane.UI

// One finding in the focused folder's list. A finding cleaned here has its tick, its app's icon
// when it belongs to one, name and explanation, size and a chevron when it opens inside; one
// chosen in another tool has a blank for the tick and "Open to choose". A tap outside the
// buttons opens what is inside, for findings that have an inside.
Item {
    id: root

    property string name
    property string explanation
    property string sizeText
    property int checkState: LFCheckbox.Off
    property string iconOwner // empty: no icon and no room for one
    property bool opensInside: false
    property bool isChosenInOwnTool: false

    signal tickRequested()
    signal openInsideRequested()
    signal openToolRequested()

    implicitHeight: 10 + Math.max(28, nameColumn.implicitHeight, openTool.item ? openTool.item.implicitHeight : 0) + 10

    Accessible.role: Accessible.Button
    Accessible.name: name
    // "See what's inside": does nothing for a finding without an inside.
    Accessible.onPressAction: if (root.opensInside) root.openInsideRequested()

    LFColor {
        id: rule
        builder: LFColor.Twin
        light: "#F0F0EC"
        dark: "#26262A"
    }

    Rectangle {
        width: parent.width
        height: 1
        color: rule.value
    }

    // Under the content, so the buttons keep their own clicks.
    LFClickArea {
        objectName: "findingRowHitArea"
        anchors.fill: parent
        tabStop: root.opensInside
        focusRingRadius: 10
        // Inside the row: the list clips at its edges.
        focusRingGap: -1
        Accessible.ignored: true
        onActivated: if (root.opensInside) root.openInsideRequested()
    }

    Row {
        id: leading
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        DeskTickButton {
            objectName: "findingTick"
            visible: !root.isChosenInOwnTool
            anchors.verticalCenter: parent.verticalCenter
            checkState: root.checkState
            label: "Tick " + root.name
            onTickRequested: root.tickRequested()
        }
        Item {
            visible: root.isChosenInOwnTool
            width: 20
            height: 20
        }
        // Made only for the few rows of an app: most findings have no icon.
        Loader {
            active: root.iconOwner.length > 0
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: LocalApplicationIconView {
                objectName: "findingIcon"
                bundleIdentifier: root.iconOwner
                fallbackSystemImage: "app"
                size: 28
            }
        }
    }

    Column {
        id: nameColumn
        anchors.left: leading.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        LFText {
            width: parent.width
            text: root.name
            size: 13.5
            weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
            elide: Text.ElideRight
        }
        LFText {
            width: parent.width
            text: root.explanation
            size: 11.5
            color: LFTheme.lfSecondaryText
            elide: Text.ElideRight
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        LFText {
            objectName: "findingSize"
            anchors.verticalCenter: parent.verticalCenter
            width: root.isChosenInOwnTool ? implicitWidth : Math.max(70, implicitWidth)
            horizontalAlignment: Text.AlignRight
            text: root.sizeText
            size: 13
            weight: Font.Medium
            family: LFTheme.monoFamily
        }
        LFSymbol {
            objectName: "findingChevron"
            visible: !root.isChosenInOwnTool
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            name: "chevron.right"
            pointSize: 11
            weight: Font.Bold
            color: LFTheme.lfTertiaryText
            // Keeps its place when there is nothing inside.
            opacity: root.opensInside ? 1 : 0
        }
        // Made only for a finding chosen in its own tool.
        Loader {
            id: openTool
            active: root.isChosenInOwnTool
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: LFCardButton {
                objectName: "openToChoose"
                text: "Open to choose"
                systemImage: "arrow.up.right"
                onClicked: root.openToolRequested()
            }
        }
    }
}
