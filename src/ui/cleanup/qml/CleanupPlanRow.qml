pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane.UI
import Corvane.Cleanup

// One row of the cleanup plan (CleanupPlanRows): tick box, name and path, badges, size and, when
// the item has a preflight report, its checks behind a disclosure button. Its required properties
// are the rows' roles; the row only draws them and calls `toggle`, and keeps nothing but its
// disclosure.
ColumnLayout {
    id: root

    required property string displayName
    required property string relativePath
    required property string cleanupRisk
    required property string sizeText
    required property int safety
    required property string summary
    required property bool hasReport
    required property var checks
    required property bool isSelected
    property var toggle: function() {}
    property bool showsChecks: false

    readonly property bool passed: safety === CleanupPlanRows.Safety.Passed
    readonly property var badge: {
        switch (safety) {
        case CleanupPlanRows.Safety.Passed:
            return { title: "Passed", systemImage: "checkmark", tint: green.value }
        case CleanupPlanRows.Safety.Blocked:
            return { title: "Blocked", systemImage: "xmark", tint: orange.value }
        case CleanupPlanRows.Safety.Unavailable:
            return { title: "Authorization needed", systemImage: "lock", tint: orange.value }
        }
        return { title: "Checking", systemImage: "clock", tint: LFTheme.lfInk }
    }

    spacing: 12

    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: orange; builder: LFColor.DeskTinted; light: "#C2530B" }

    RowLayout {
        Layout.fillWidth: true
        spacing: 13

        Item {
            id: tickBox
            objectName: "tickBox"
            readonly property string symbol: root.isSelected ? "checkmark.square.fill" : "square"
            implicitWidth: tickSymbol.implicitWidth
            implicitHeight: tickSymbol.implicitHeight
            enabled: root.passed
            readonly property string accessibleName: (root.isSelected ? "Deselect " : "Select ") + root.displayName
            Accessible.role: Accessible.CheckBox
            Accessible.checked: root.isSelected
            Accessible.name: accessibleName
            Accessible.onPressAction: root.toggle()

            LFSymbol {
                id: tickSymbol
                anchors.fill: parent
                name: tickBox.symbol
                pointSize: LFTheme.fontTitle3
                color: root.passed ? LFTheme.lfInk : LFTheme.lfSecondaryText
            }
            TapHandler { onTapped: root.toggle() }
        }

        LFSymbol {
            name: "doc"
            color: LFTheme.lfSecondaryText
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            Text {
                Layout.fillWidth: true
                text: root.displayName
                font.pixelSize: LFTheme.fontBody
                font.weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: root.relativePath
                font.pixelSize: LFTheme.fontCaption
                font.family: LFTheme.monoFamily
                color: LFTheme.lfSecondaryText
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        LFStatusBadge {
            objectName: "reviewBadge"
            visible: root.cleanupRisk === "moderate"
            title: "Review"
            systemImage: "eye.fill"
            tint: orange.value
        }

        LFStatusBadge {
            objectName: "safetyBadge"
            title: root.badge.title
            systemImage: root.badge.systemImage
            tint: root.badge.tint
        }

        Text {
            Layout.minimumWidth: 78
            horizontalAlignment: Text.AlignRight
            text: root.sizeText
            font.pixelSize: LFTheme.fontCallout
            font.weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
        }

        Item {
            id: disclosure
            objectName: "disclosureButton"
            visible: root.hasReport
            implicitWidth: disclosureSymbol.implicitWidth
            implicitHeight: disclosureSymbol.implicitHeight
            readonly property string accessibleName: root.showsChecks ? "Hide safety checks" : "Show safety checks"
            Accessible.role: Accessible.Button
            Accessible.name: accessibleName
            Accessible.onPressAction: root.showsChecks = !root.showsChecks

            LFSymbol {
                id: disclosureSymbol
                anchors.fill: parent
                name: root.showsChecks ? "chevron.up" : "chevron.down"
                color: LFTheme.lfSecondaryText
            }
            TapHandler { onTapped: root.showsChecks = !root.showsChecks }
        }
    }

    Text {
        objectName: "summary"
        Layout.fillWidth: true
        text: root.summary
        font.pixelSize: LFTheme.fontCaption
        color: LFTheme.lfSecondaryText
        wrapMode: Text.Wrap
    }

    ColumnLayout {
        id: checks
        objectName: "checks"
        Layout.fillWidth: true
        spacing: 12
        visible: root.showsChecks && root.hasReport
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: LFTheme.lfHairline
        }

        // Adaptive columns: as many of at least 210 points as the width allows.
        Grid {
            id: grid
            Layout.fillWidth: true
            columns: Math.max(1, Math.floor((width + columnSpacing) / (210 + columnSpacing)))
            columnSpacing: 8
            rowSpacing: 8
            readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

            Repeater {
                model: checks.visible ? root.checks : []

                Row {
                    id: entry
                    required property var modelData
                    objectName: "checkEntry"
                    readonly property string symbol: modelData.passed ? "checkmark.circle.fill" : "xmark.circle.fill"
                    readonly property color tint: modelData.passed ? green.value : orange.value
                    width: grid.cellWidth
                    spacing: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.title
                    Accessible.description: modelData.message
                    ToolTip.visible: hover.hovered
                    ToolTip.text: modelData.message

                    HoverHandler { id: hover }
                    LFSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: entry.symbol
                        color: entry.tint
                        pointSize: LFTheme.fontCaption
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.title
                        font.pixelSize: LFTheme.fontCaption
                        color: entry.tint
                    }
                }
            }
        }
    }
}
