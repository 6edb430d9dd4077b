import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// One running app: icon, name and detail, the processor meter and figure, the memory and the
// Quit button.
Item {
    id: root

    property string appId
    property string name
    property string detail
    property string cpuText
    // "calm", "busy" or "heavy"; the meter's colour and the figure's weight follow it.
    property string load: "calm"
    property real meter: 0
    property string memoryText
    property bool canQuit: false
    property bool isQuitting: false

    signal quit()

    implicitHeight: 22 + 14

    LFColor { id: heavy; light: "#C2402B"; dark: "#E4A9A0" }
    LFColor { id: track; light: "#ECECE8"; dark: "#26262A" }
    LFColor { id: quitBorder; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.10); dark: Qt.rgba(1, 1, 1, 0.14) }

    LFResultsRowRule {}

    StatusAppIcon {
        id: icon
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        path: root.appId
    }
    Text {
        objectName: "statusAppName"
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: columns.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.StyledText
        text: "<b>" + root.escaped(root.name) + "</b>"
              + (root.detail.length > 0 ? "&nbsp;&nbsp;<span style=\"font-size:" + LFToolPage.pointSize(11.5)
                                          + "pt; color:" + LFTheme.lfTertiaryText + "\">" + root.escaped(root.detail)
                                          + "</span>" : "")
        maximumLineCount: 1
        elide: Text.ElideRight
        color: LFTheme.lfPrimaryText
        font.pointSize: LFToolPage.pointSize(13)
    }

    Row {
        id: columns
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        // Processor: meter and figure, 118 points.
        Row {
            width: 118
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            layoutDirection: Qt.RightToLeft

            Text {
                objectName: "statusAppCpu"
                width: 52
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: root.cpuText
                color: root.load === "heavy" ? heavy.value : LFTheme.lfPrimaryText
                font.family: LFTheme.monoFamily
                font.weight: root.load === "heavy" ? Font.DemiBold : Font.Normal
                font.pointSize: LFToolPage.pointSize(12)
            }
            Item {
                width: 56
                height: 5
                anchors.verticalCenter: parent.verticalCenter

                Rectangle {
                    anchors.fill: parent
                    radius: 2.5
                    color: track.value
                }
                Rectangle {
                    objectName: "statusAppMeter"
                    height: parent.height
                    width: Math.max(2, 56 * Math.max(0, Math.min(1, root.meter)))
                    radius: 2.5
                    color: root.load === "heavy" ? heavy.value : root.load === "busy" ? "#C9850F" : "#9AA0AA"
                }
            }
        }
        Text {
            objectName: "statusAppMemory"
            width: 78
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: root.memoryText
            color: LFTheme.lfPrimaryText
            font.family: LFTheme.monoFamily
            font.pointSize: LFToolPage.pointSize(12)
        }
        Item {
            width: 56
            height: 24
            anchors.verticalCenter: parent.verticalCenter

            T.AbstractButton {
                id: quitButton
                objectName: "statusAppQuit"
                anchors.fill: parent
                visible: root.canQuit
                enabled: !root.isQuitting
                opacity: root.isQuitting ? 0.5 : 1
                text: root.isQuitting ? "Quitting" : "Quit"
                Accessible.name: "Quit " + root.name
                onClicked: root.quit()

                background: Rectangle {
                    radius: height / 2
                    color: LFTheme.lfCard
                    border.width: 1
                    border.color: quitBorder.value
                }
                contentItem: Text {
                    text: quitButton.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: LFTheme.lfPrimaryText
                    font.weight: Font.Medium
                    font.pointSize: LFToolPage.pointSize(11)
                }
            }
        }
    }

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
