import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// One pill of the checkups row: a symbol in its tint, a few words and a chevron, on a card
// capsule; it opens the tool that deals with the issue.
T.AbstractButton {
    id: control

    property string symbol: ""
    property color tint: LFTheme.lfPrimaryText

    implicitWidth: label.implicitWidth + 24
    implicitHeight: 30
    padding: 0
    Accessible.name: text

    LFColor {
        id: border
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.10)
        dark: Qt.rgba(1, 1, 1, 0.14)
    }

    background: Rectangle {
        radius: height / 2
        color: LFTheme.lfCard
        border.width: 1
        border.color: border.value
    }

    contentItem: Item {
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 7

            LFSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: control.symbol
                pointSize: 11
                weight: Font.DemiBold
                color: control.tint
            }
            LFText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                size: 12.5
                weight: Font.Medium
                color: LFTheme.lfPrimaryText
            }
            LFSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.right"
                pointSize: 9
                weight: Font.Bold
                color: LFTheme.lfTertiaryText
            }
        }
    }
}
