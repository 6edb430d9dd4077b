import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.MenuBar

// The "This week" card under the tiles: its header shows the week's change and opens the week
// view; below it the first-day note, "Nothing grew by much." or a row per place that grew,
// which opens the tool that cleans it. `change` is a weeklySpaceChangeValue, null when there
// is none.
Item {
    id: root

    property var change: null
    property bool loaded: false
    property var open: route => {}
    property var showWeek: () => {}
    property date now: new Date()
    readonly property bool hasChange: change !== null && change !== undefined
    readonly property var delta: hasChange ? MenuBarViews.delta(change.freeDelta) : null
    readonly property string message: !hasChange ? (loaded ? "Corvane started keeping track today. Check back tomorrow." : "")
                                                 : (change.growers.length === 0 ? "Nothing grew by much." : "")

    implicitHeight: column.implicitHeight + 20

    LFColor { id: coral; builder: LFColor.DeskTinted; light: "#C2402B" }
    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: headerInk; light: "#55555A"; dark: "#B4B4BA" }

    MenuBarCardSurface {
        anchors.fill: parent
    }

    Column {
        id: column
        x: 12
        y: 10
        width: root.width - 24
        spacing: 6

        T.AbstractButton {
            id: header
            objectName: "weekHeader"
            width: parent.width
            implicitHeight: headerRow.implicitHeight
            Accessible.name: "This week. Show what used space"
            onClicked: root.showWeek()

            contentItem: RowLayout {
                id: headerRow
                spacing: 6

                LFSymbol {
                    Layout.preferredWidth: 14
                    name: "calendar"
                    color: coral.value
                    pointSize: 11
                    weight: Font.DemiBold
                }
                LFText {
                    size: 11.5
                    color: headerInk.value
                    text: "This week"
                }
                LFText {
                    objectName: "weekSince"
                    visible: root.hasChange
                    size: 11.5
                    color: LFTheme.lfTertiaryText
                    text: root.hasChange ? "since " + MenuBarViews.sincePhrase(root.change.since, root.now) : ""
                }
                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 4
                }
                LFText {
                    objectName: "weekDelta"
                    visible: root.hasChange
                    size: 11.5
                    weight: Font.DemiBold
                    family: LFTheme.monoFamily
                    color: root.delta && root.delta.freed ? green.value : coral.value
                    text: root.delta ? root.delta.bytes + root.delta.word : ""
                }
                LFSymbol {
                    name: "chevron.right"
                    color: LFTheme.lfTertiaryText
                    pointSize: 10
                    weight: Font.DemiBold
                }
            }
        }

        LFText {
            objectName: "weekMessage"
            visible: root.message.length > 0
            width: parent.width
            size: 11
            color: LFTheme.lfSecondaryText
            text: root.message
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Repeater {
            model: root.hasChange ? root.change.growers : []

            delegate: T.AbstractButton {
                id: grower

                required property var modelData
                readonly property string help: "Open " + modelData.routeTitle

                objectName: "growerRow"
                width: column.width
                implicitHeight: growerRow.implicitHeight
                hoverEnabled: true
                Accessible.name: modelData.title
                Accessible.description: help
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: help
                onClicked: root.open(modelData.route)

                contentItem: RowLayout {
                    id: growerRow
                    spacing: 8

                    LFText {
                        size: 12
                        weight: Font.Medium
                        color: LFTheme.lfPrimaryText
                        text: grower.modelData.title
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.minimumWidth: 4
                    }
                    LFText {
                        size: 11.5
                        family: LFTheme.monoFamily
                        color: LFTheme.lfPrimaryText
                        text: "+" + grower.modelData.bytesText
                    }
                }
            }
        }
    }
}
