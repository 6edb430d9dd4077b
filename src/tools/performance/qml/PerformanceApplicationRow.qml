import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane.UI

// One running app in the Heavy Apps list: its icon, name and observation time, its CPU and memory
// figures, and its quit tick.
Item {
    id: root

    // The page model's application row.
    required property int processIdentifier
    required property string name
    required property url applicationURL
    required property string bundleIdentifier
    required property string cpuText
    required property string memoryText
    required property string observedText
    required property string selectLabel
    required property bool selected
    signal toggleRequested(int processIdentifier)

    readonly property bool hasBundle: root.applicationURL.toString().length > 0

    implicitWidth: 520
    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Item {
            Layout.preferredWidth: 34
            Layout.preferredHeight: 34

            LFAppIcon {
                objectName: "applicationIcon"
                anchors.fill: parent
                visible: root.hasBundle
                applicationURL: root.hasBundle ? root.applicationURL : ""
                bundleIdentifier: root.bundleIdentifier
                fallbackSystemImage: "app.fill"
                size: 34
            }
            LFSymbol {
                objectName: "applicationSymbol"
                anchors.centerIn: parent
                visible: !root.hasBundle
                name: "app.fill"
                pointSize: LFTheme.fontTitle2
                color: LFTheme.lfSecondaryText
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "applicationName"
                width: parent.width
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: LFTheme.fontCallout
                font.weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            Text {
                objectName: "observedFor"
                width: parent.width
                text: root.observedText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: LFTheme.fontCaption - 1
                color: LFTheme.lfSecondaryText
            }
        }
        PerformanceMetricColumn {
            objectName: "cpuColumn"
            Layout.preferredWidth: 72
            value: root.cpuText
            label: "CPU"
        }
        PerformanceMetricColumn {
            objectName: "memoryColumn"
            Layout.preferredWidth: 92
            value: root.memoryText
            label: "Memory"
        }
        PerformanceSelectBox {
            objectName: "quitCheckbox"
            selected: root.selected
            accessibleName: root.selectLabel
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "Select to quit during Performance Boost"
            onToggleRequested: root.toggleRequested(root.processIdentifier)
        }
    }
}
