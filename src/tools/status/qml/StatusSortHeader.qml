import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// A column title of the app list that sorts by it; the active one is darker with a chevron.
T.AbstractButton {
    id: control

    property bool isActive: false

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    Accessible.name: "Sort by " + text

    contentItem: Row {
        id: label
        spacing: 3
        layoutDirection: Qt.LeftToRight

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text.toUpperCase()
            color: control.isActive ? LFTheme.lfPrimaryText : LFTheme.lfTertiaryText
            font.family: LFTheme.monoFamily
            font.weight: Font.Medium
            font.pointSize: LFToolPage.pointSize(10)
            font.letterSpacing: 0.6
        }
        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.isActive
            name: "chevron.down"
            pointSize: 7
            weight: Font.Bold
            color: LFTheme.lfPrimaryText
        }
    }
}
