import QtQuick
import Corvane.UI

// Shown while Low Power Mode is on: the app holds its heavier work back.
Rectangle {
    id: root

    objectName: "lowPowerNotice"

    implicitHeight: content.implicitHeight + 28
    radius: 14
    color: Qt.rgba(LFTheme.lfGreen.r, LFTheme.lfGreen.g, LFTheme.lfGreen.b, 0.1)

    Row {
        id: content
        x: 14
        y: 14
        width: root.width - 28
        spacing: 12

        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "leaf.fill"
            pointSize: LFTheme.fontTitle3
            color: LFTheme.lfGreen
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 12 - Math.round(LFTheme.fontTitle3 * 1.2)
            spacing: 2

            Text {
                width: parent.width
                text: "Corvane is getting out of your way"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: LFTheme.fontCallout
                font.weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            Text {
                width: parent.width
                text: "Low Power Mode is on, so intensive background work stays paused while you review performance."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: LFTheme.fontCaption
                color: LFTheme.lfSecondaryText
            }
        }
    }
}
