import QtQuick
import Corvane.UI

// The centred panel shown when a list has nothing to show.
Item {
    id: root

    property string title: ""
    property string message: ""
    property string systemImage: ""

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 60

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(root.width - 60, 0)
        spacing: 12

        LFSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.systemImage
            pointSize: 34
            color: LFTheme.lfSecondaryText
        }
        Text {
            width: parent.width
            text: root.title
            font.pixelSize: LFTheme.fontTitle3
            font.weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: root.message
            font.pixelSize: LFTheme.fontBody
            color: LFTheme.lfSecondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
