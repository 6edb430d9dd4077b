import QtQuick
import Corvane.UI

// The page of a tool whose screens have not landed yet: its symbol and its title.
Item {
    id: root

    required property string title
    required property string systemImage

    LFPageBackground {
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        spacing: 14

        LFSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44
            height: 44
            name: root.systemImage
            color: LFTheme.lfTertiaryText
            weight: Font.Medium
        }
        Text {
            objectName: "routePageTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            color: LFTheme.lfPrimaryText
            font.pixelSize: LFTheme.fontLargeTitle
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
        }
    }
}
