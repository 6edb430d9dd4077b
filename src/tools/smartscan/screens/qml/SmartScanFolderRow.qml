import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.SmartScan

// One folder of the results desk's list: its tick (or the arrow of a folder chosen in its own
// tool), its place icon, title and summary, and its size, green while something in it is
// ticked, with "of" the total under the ticked share while only part of it is. A tap outside
// the tick asks the desk to focus the folder; the row never changes ticks or focus itself.
Item {
    id: root

    property string title
    property string summary
    // A folder colour name, for the place icon.
    property string color: "graphite"
    property int checkState: LFCheckbox.Off
    property bool isChosenInOwnTool: false
    property bool isFocused: false
    property bool isTicked: false
    property string sizeText
    property string ofTotalText
    property string accessibleName
    property string checkboxLabel

    signal tickRequested()
    signal focusRequested()

    implicitWidth: 12 + 20 + 11 + 32 + 11 + Math.max(titleText.implicitWidth, summaryText.implicitWidth) + 8 + 11
                   + sizeColumn.implicitWidth + 12
    implicitHeight: 9 + Math.max(32, titleText.implicitHeight + 2 + summaryText.implicitHeight,
                                 sizeColumn.implicitHeight) + 9

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: root.focusRequested()

    LFColor { id: focusFill; light: "#F3F3F0"; dark: "#1F1F23" }
    // The tick green keeps its own values on every desk.
    LFColor { id: tickGreen; builder: LFColor.Twin; light: "#167A47"; dark: "#5FCB8E" }

    Rectangle {
        objectName: "folderRowFocusFill"
        anchors.fill: parent
        radius: 13
        color: focusFill.value
        opacity: root.isFocused ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }

    // Under the content, so the tick keeps its own clicks.
    LFClickArea {
        objectName: "folderRowHitArea"
        anchors.fill: parent
        focusRingRadius: 13
        focusRingGap: 1
        Accessible.ignored: true
        onActivated: root.focusRequested()
    }

    Item {
        id: tick
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20

        // Made only for a folder chosen in its own tool.
        Loader {
            anchors.centerIn: parent
            active: root.isChosenInOwnTool
            visible: active
            sourceComponent: LFSymbol {
                objectName: "folderRowToolArrow"
                name: "arrow.up.right"
                pointSize: 11
                weight: Font.DemiBold
                color: LFTheme.lfTertiaryText
            }
        }
        AbstractButton {
            objectName: "folderRowCheckbox"
            anchors.fill: parent
            visible: !root.isChosenInOwnTool
            enabled: visible
            Accessible.name: root.checkboxLabel
            onClicked: root.tickRequested()
            contentItem: LFCheckbox {
                size: 20
                checkState: root.checkState
            }
            background: null
        }
    }

    PlaceIcon {
        id: icon
        x: tick.x + tick.width + 11
        anchors.verticalCenter: parent.verticalCenter
        color: root.color
        size: 32
    }

    Column {
        x: icon.x + icon.width + 11
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, sizeColumn.x - 11 - 8 - x)
        spacing: 2

        LFText {
            id: titleText
            objectName: "folderRowTitle"
            width: parent.width
            height: implicitHeight
            size: 13.5
            weight: Font.DemiBold
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: LFTheme.lfPrimaryText
        }
        LFText {
            id: summaryText
            objectName: "folderRowSummary"
            width: parent.width
            height: implicitHeight
            size: 11.5
            text: root.summary
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: LFTheme.lfSecondaryText
        }
    }

    Column {
        id: sizeColumn
        x: root.width - 12 - width
        anchors.verticalCenter: parent.verticalCenter
        width: implicitWidth
        spacing: 1

        Text {
            objectName: "folderRowSize"
            anchors.right: parent.right
            text: root.sizeText
            textFormat: Text.PlainText
            color: root.isTicked ? tickGreen.value : LFTheme.lfTertiaryText
            font.family: LFTheme.monoFamily
            font.pixelSize: 13
            font.weight: root.isTicked ? Font.DemiBold : Font.Medium
        }
        LFText {
            objectName: "folderRowOfTotal"
            anchors.right: parent.right
            visible: root.ofTotalText.length > 0
            text: root.ofTotalText
            textFormat: Text.PlainText
            size: 10.5
            family: LFTheme.monoFamily
            color: LFTheme.lfSecondaryText
        }
    }
}
