import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.MenuBar

// The week's detail page inside the popover: "This week" with a back button (Escape too), how
// much space the week freed or used since when, the day strip, the places that grew with a way
// to clean each, and two ways into the main window. It only shows `change` (a
// weeklySpaceChangeValue, null before there is a day to compare with).
Item {
    id: root

    property var change: null
    property var back: () => {}
    property var open: route => {}
    property date now: new Date()
    readonly property bool hasChange: change !== null && change !== undefined
    readonly property var delta: hasChange ? MenuBarViews.delta(change.freeDelta) : null

    implicitHeight: column.implicitHeight

    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: rowDivider; light: "#F0EFEA"; dark: "#26262A" }
    LFColor { id: growthInk; light: "#4A4A50"; dark: "#C4C4C8" }
    LFColor { id: cleanFill; light: "#EFEEE9"; dark: "#26262A" }

    Shortcut {
        sequence: StandardKey.Cancel
        onActivated: root.back()
    }

    Column {
        id: column
        width: root.width
        spacing: 12

        Item {
            width: parent.width
            implicitHeight: Math.max(title.implicitHeight, backButton.implicitHeight)

            LFText {
                id: title
                anchors.centerIn: parent
                size: 13.5
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
                text: "This week"
                Accessible.role: Accessible.Heading
            }
            T.AbstractButton {
                id: backButton
                objectName: "weekBack"
                anchors.verticalCenter: parent.verticalCenter
                text: "Back"
                implicitWidth: backRow.implicitWidth
                implicitHeight: backRow.implicitHeight
                Accessible.name: text
                onClicked: root.back()

                contentItem: Row {
                    id: backRow
                    spacing: 3

                    LFSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.left"
                        color: LFTheme.lfLink
                        pointSize: 11
                        weight: Font.Bold
                    }
                    LFText {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 12.5
                        weight: Font.DemiBold
                        color: LFTheme.lfLink
                        text: backButton.text
                    }
                }
            }
        }

        LFText {
            objectName: "weekFirstDay"
            visible: !root.hasChange
            width: parent.width
            size: 12.5
            color: LFTheme.lfSecondaryText
            wrapMode: Text.WordWrap
            text: "Corvane started keeping track today. Check back tomorrow to see what this week used."
        }

        Column {
            objectName: "weekSummary"
            visible: root.hasChange
            width: parent.width
            spacing: 4
            Accessible.role: Accessible.StaticText
            Accessible.name: caption.text + ". " + (root.delta ? root.delta.bytes + root.delta.word : "")

            LFText {
                id: caption
                objectName: "weekCaption"
                size: 10.5
                weight: Font.DemiBold
                family: LFTheme.monoFamily
                letterSpacing: 1.2
                color: LFTheme.lfTertiaryText
                text: root.hasChange ? ("Since " + MenuBarViews.sincePhrase(root.change.since, root.now)).toUpperCase() : ""
                Accessible.ignored: true
            }
            Row {
                Accessible.ignored: true

                Text {
                    id: headline
                    objectName: "weekHeadline"
                    textFormat: Text.PlainText
                    text: root.delta ? root.delta.bytes : ""
                    color: root.delta && root.delta.freed ? green.value : LFTheme.lfPrimaryText
                    font.family: LFTheme.serifFamily
                    font.italic: true
                    font.pixelSize: 40
                }
                Text {
                    objectName: "weekHeadlineWord"
                    anchors.baseline: headline.baseline
                    textFormat: Text.PlainText
                    text: root.delta ? root.delta.word : ""
                    color: LFTheme.lfSecondaryText
                    font.family: LFTheme.serifFamily
                    font.italic: true
                    font.pixelSize: 18
                }
            }
        }

        DayStrip {
            objectName: "dayStrip"
            visible: root.hasChange && root.change.days.length >= 2
            width: parent.width
            days: root.hasChange ? root.change.days : []
        }

        Item {
            objectName: "growersCard"
            visible: root.hasChange
            width: parent.width
            implicitHeight: growers.implicitHeight + 4

            MenuBarCardSurface {
                anchors.fill: parent
            }
            Column {
                id: growers
                x: 12
                y: 2
                width: parent.width - 24

                Item {
                    visible: root.hasChange && root.change.growers.length === 0
                    width: parent.width
                    implicitHeight: nothingGrew.implicitHeight + 12

                    LFText {
                        id: nothingGrew
                        objectName: "weekNothingGrew"
                        y: 6
                        size: 12
                        color: LFTheme.lfSecondaryText
                        text: "Nothing grew by much this week."
                    }
                }
                Repeater {
                    model: root.hasChange ? root.change.growers : []

                    delegate: Column {
                        id: row

                        required property var modelData
                        required property int index

                        objectName: "weekGrowerRow"
                        width: growers.width

                        Rectangle {
                            visible: row.index > 0
                            width: parent.width
                            height: 1
                            color: rowDivider.value
                        }
                        RowLayout {
                            width: parent.width
                            spacing: 10

                            Column {
                                Layout.topMargin: 8
                                Layout.bottomMargin: 8
                                spacing: 1

                                LFText {
                                    size: 12.5
                                    weight: Font.DemiBold
                                    color: LFTheme.lfPrimaryText
                                    text: row.modelData.title
                                }
                                LFText {
                                    size: 10.5
                                    color: LFTheme.lfLink
                                    text: row.modelData.routeTitle
                                }
                            }
                            Item {
                                Layout.fillWidth: true
                                Layout.minimumWidth: 6
                            }
                            LFText {
                                size: 11.5
                                family: LFTheme.monoFamily
                                color: growthInk.value
                                text: "+" + row.modelData.bytesText
                            }
                            T.AbstractButton {
                                id: clean

                                readonly property string help: "Open " + row.modelData.routeTitle

                                objectName: "weekClean"
                                text: "Clean"
                                hoverEnabled: true
                                implicitWidth: cleanLabel.implicitWidth + 16
                                implicitHeight: cleanLabel.implicitHeight + 6
                                Accessible.name: text
                                Accessible.description: help
                                ToolTip.visible: hovered
                                ToolTip.delay: 600
                                ToolTip.text: help
                                onClicked: root.open(row.modelData.route)

                                background: Rectangle {
                                    radius: 7
                                    color: cleanFill.value
                                }
                                contentItem: Item {
                                    LFText {
                                        id: cleanLabel
                                        anchors.centerIn: parent
                                        size: 11
                                        weight: Font.DemiBold
                                        color: LFTheme.lfPrimaryText
                                        text: clean.text
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            width: parent.width

            Item {
                Layout.preferredWidth: 4
            }
            T.AbstractButton {
                id: spaceMap
                objectName: "openSpaceMap"
                text: "Open Space Map"
                implicitWidth: spaceMapLabel.implicitWidth
                implicitHeight: spaceMapLabel.implicitHeight
                Accessible.name: text
                onClicked: root.open("vevirOduz")

                contentItem: LFText {
                    id: spaceMapLabel
                    size: 12
                    weight: Font.DemiBold
                    color: LFTheme.lfLink
                    text: spaceMap.text
                }
            }
            Item {
                Layout.fillWidth: true
            }
            MenuBarCapsuleButton {
                objectName: "weekRunSmartScan"
                text: "Run Smart Scan"
                onClicked: root.open("smartScan")
            }
            Item {
                Layout.preferredWidth: 4
            }
        }
    }
}
