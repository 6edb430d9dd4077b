import QtQuick
import Corvane.UI

// Memory in use before and after freeing, and what it gained.
Item {
    id: root

    property string before
    property string after
    property string result

    LFColor { id: gained; light: "#167A47"; dark: "#96C3AC" }

    Row {
        id: figures
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Text {
            objectName: "statusBefore"
            anchors.verticalCenter: parent.verticalCenter
            text: root.before
            color: LFTheme.lfTertiaryText
            font.family: LFTheme.monoFamily
            font.pointSize: LFToolPage.pointSize(13)
        }
        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.right"
            pointSize: 10
            weight: Font.DemiBold
            color: LFTheme.lfTertiaryText
        }
        Text {
            objectName: "statusAfter"
            anchors.verticalCenter: parent.verticalCenter
            text: root.after
            color: LFTheme.lfPrimaryText
            font.family: LFTheme.monoFamily
            font.weight: Font.DemiBold
            font.pointSize: LFToolPage.pointSize(13)
        }
    }
    Text {
        objectName: "statusBeforeAfterResult"
        anchors.right: parent.right
        anchors.left: figures.right
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: root.result
        maximumLineCount: 1
        elide: Text.ElideRight
        color: gained.value
        font.pointSize: LFToolPage.pointSize(12)
    }
}
