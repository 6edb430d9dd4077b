import QtQuick
import Corvane.UI

// The page of a tool whose screens have not been built yet: its symbol and its title. It is
// handed what the tool's page will be: a folder another tool handed over, and how to say it was
// taken.
Item {
    id: root

    required property string title
    required property string systemImage
    // The route it was made for; the page host sets it.
    property string route
    // The folder handed over to this page, or an empty URL.
    property url focusFolder
    // Clears the hand-off once the page has taken the folder; null for a page that takes none.
    property var takeFocus: null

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
