import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.MenuBar

// The popover's footer: what was cleared this month, or else the free space of the startup
// disk, and "Run Smart Scan", which opens Smart Scan without starting a scan.
RowLayout {
    id: root

    property real clearedThisMonth: 0
    property bool hasSnapshot: false
    property real availableBytes: 0
    property var open: route => {}
    readonly property var status: MenuBarViews.footerStatus(clearedThisMonth, hasSnapshot, availableBytes)
    readonly property string statusText: status.lead + status.bytes + status.tail

    spacing: 10

    LFColor { id: footerInk; light: "#55555A"; dark: "#B4B4BA" }

    Item {
        objectName: "footerStatus"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        implicitHeight: statusRun.implicitHeight
        clip: true

        Row {
            id: statusRun

            Text {
                id: lead
                textFormat: Text.PlainText
                text: root.status.lead
                color: footerInk.value
                font.pixelSize: 12
            }
            Text {
                anchors.baseline: lead.baseline
                textFormat: Text.PlainText
                text: root.status.bytes
                color: LFTheme.lfPrimaryText
                font.family: LFTheme.monoFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Text {
                anchors.baseline: lead.baseline
                textFormat: Text.PlainText
                text: root.status.tail
                color: footerInk.value
                font.pixelSize: 12
            }
        }
    }
    MenuBarCapsuleButton {
        objectName: "runSmartScan"
        text: "Run Smart Scan"
        onClicked: root.open("smartScan")
    }
}
