pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.SmartScan

// "Also worth a look": what a scan learned that no clean fixes, as pills that open Mac Health
// or the app updates. Led by its caption on the desk; centred, without it, on the all-tidy
// screen.
Item {
    id: root

    required property SmartScanCheckupListModel checkups
    property bool centered: false

    // Opens a tool page by its route's stored value.
    signal open(string route)

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    LFColor {
        id: updatesTint
        builder: LFColor.Twin
        light: "#1C47A0"
        dark: "#99ACD4"
    }

    Row {
        id: row
        objectName: "checkupsRow"
        x: root.centered ? (root.width - implicitWidth) / 2 : 0
        spacing: 10

        LFCaption {
            objectName: "checkupsCaption"
            // The pills are 30 points high.
            y: (30 - height) / 2
            visible: !root.centered
            text: "Also worth a look"
        }
        Repeater {
            model: root.checkups
            delegate: CheckupPill {
                required property string symbolName
                required property string pillText
                required property string route
                required property bool isHealth

                objectName: isHealth ? "healthPill" : "updatesPill"
                symbol: symbolName
                text: pillText
                // The health amber is the same in every appearance and on every desk.
                tint: isHealth ? "#B8791A" : updatesTint.value
                onClicked: root.open(route)
            }
        }
    }
}
