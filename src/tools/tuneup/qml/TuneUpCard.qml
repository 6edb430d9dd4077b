import QtQuick
import Corvane.UI

// The Tune-up page's panel, under the start page's groups and the running page's list: what
// it holds is stacked without spacing, 22 points in from the left and right and
// verticalPadding from the top and bottom, on the card colour with rounded corners over a
// soft shadow that falls below.
Item {
    id: root

    default property alias content: column.data
    property real verticalPadding: 0

    implicitHeight: column.implicitHeight + 2 * verticalPadding

    LFShadow {
        anchors.fill: parent
        cornerRadius: 22
        radius: 18
        offsetY: 10
        color: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        // Named for a card, so what lies on it is known to lie on a card.
        objectName: "tuneUpPanelCard"
        anchors.fill: parent
        radius: 22
        color: LFTheme.lfCard
    }
    Column {
        id: column
        x: 22
        y: root.verticalPadding
        width: Math.max(0, root.width - 44)
    }
}
