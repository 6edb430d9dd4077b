import QtQuick
import Corvane.UI

// The top of a support sheet: a tinted symbol tile, the title, and a detail whose line breaks
// start new lines.
Row {
    id: root

    enum Tint { Blue, Coral }

    property string symbol: ""
    property int tint: SupportSheetHeader.Blue
    property string title: ""
    property string detail: ""

    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ", " + detail

    LFColor {
        id: symbolColor
        light: root.tint === SupportSheetHeader.Coral ? "#B8322C" : "#1C47A0"
        dark: root.tint === SupportSheetHeader.Coral ? "#F09A92" : "#9DB8F0"
    }
    LFColor {
        id: tileColor
        light: root.tint === SupportSheetHeader.Coral ? "#FDE7E4" : "#EEF2FB"
        dark: root.tint === SupportSheetHeader.Coral ? "#3A2422" : "#1E2636"
    }

    Rectangle {
        objectName: "supportHeaderTile"
        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 38
        radius: 12
        color: tileColor.value
        Accessible.ignored: true

        LFSymbol {
            anchors.centerIn: parent
            name: root.symbol
            pointSize: 16
            weight: Font.DemiBold
            color: symbolColor.value
        }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - 50)
        spacing: 1
        Accessible.ignored: true

        LFText {
            objectName: "supportHeaderTitle"
            width: parent.width
            size: 17
            weight: Font.DemiBold
            letterSpacing: -0.2
            text: root.title
            color: LFTheme.lfPrimaryText
        }
        LFText {
            objectName: "supportHeaderDetail"
            width: parent.width
            size: 12
            text: root.detail
            color: LFTheme.lfSecondaryText
            wrapMode: Text.Wrap
        }
    }
}
