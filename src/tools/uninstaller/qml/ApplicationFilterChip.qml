import QtQuick
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.Uninstaller

// One filter chip above the application list: its title and a count badge, which shimmers
// while the count is still being worked out.
T.AbstractButton {
    id: control

    required property string title
    required property int count
    required property bool countIsPending
    required property bool isChosen

    padding: 0
    leftPadding: 12
    rightPadding: 8
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 30
    text: title
    Accessible.name: countIsPending ? title : title + ", " + count

    LFColor {
        id: offBadge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.06)
        dark: Qt.rgba(1, 1, 1, 0.084)
    }
    LFColor {
        id: offBorder
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.08)
        dark: Qt.rgba(1, 1, 1, 0.112)
    }
    LFColor { id: strongInk; light: "#111113"; dark: "#F4F4F2" }
    LFColor { id: chosenFill; light: "#1A1A1C"; dark: "#2E2E33" }

    contentItem: Row {
        spacing: 8

        LFText {
            anchors.verticalCenter: parent.verticalCenter
            text: control.title
            size: 12.5
            color: control.isChosen ? "white" : strongInk.value
            maximumLineCount: 1
        }
        Rectangle {
            objectName: "chipCountBadge"
            anchors.verticalCenter: parent.verticalCenter
            width: (control.countIsPending ? 12 : countText.implicitWidth) + 12
            height: (control.countIsPending ? 9 : countText.implicitHeight) + 4
            radius: 7
            color: control.isChosen ? Qt.rgba(1, 1, 1, 0.18) : offBadge.value

            Text {
                id: countText
                objectName: "chipCount"
                anchors.centerIn: parent
                visible: !control.countIsPending
                text: String(control.count)
                font.pixelSize: 11
                font.family: LFTheme.monoFamily
                color: control.isChosen ? "white" : strongInk.value
            }
            ShimmerBar {
                objectName: "chipShimmer"
                anchors.centerIn: parent
                visible: control.countIsPending
                width: 12
                height: 9
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: control.isChosen ? chosenFill.value : LFTheme.lfCard
        border.width: control.isChosen ? 0 : 1
        border.color: offBorder.value
    }
}
