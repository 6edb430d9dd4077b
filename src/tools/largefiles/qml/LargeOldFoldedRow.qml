import QtQuick
import QtQuick.Controls
import Corvane.UI

// The files opened in the last month, folded into one row; a click unfolds them.
AbstractButton {
    id: root

    property string sizeText: ""
    property string countText: ""

    implicitHeight: row.implicitHeight + 28
    Accessible.name: "Opened in the last month"

    LFColor { id: edge; light: "#CFCFC8"; dark: "#36363B" }

    background: Rectangle {
        radius: 16
        color: "transparent"
        border.width: 1
        border.color: edge.value
    }
    contentItem: Item {
        implicitHeight: row.implicitHeight

        Row {
            id: row
            x: 18
            width: parent.width - 36 - chevron.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            LFText {
                id: title
                text: "Opened in the last month"
                size: 14
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            LFText {
                objectName: "foldedSize"
                anchors.verticalCenter: title.verticalCenter
                text: root.sizeText
                textFormat: Text.PlainText
                family: LFTheme.monoFamily
                size: 13
                color: LFTheme.lfPrimaryText
            }
            LFText {
                objectName: "foldedCount"
                anchors.verticalCenter: title.verticalCenter
                text: root.countText + " \u00b7 you probably still use these"
                textFormat: Text.PlainText
                size: 12
                color: LFTheme.lfSecondaryText
            }
        }
        LFSymbol {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            name: "chevron.down"
            pointSize: 11
            weight: Font.DemiBold
            color: LFTheme.lfSecondaryText
        }
    }
}
