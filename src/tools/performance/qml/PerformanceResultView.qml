import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane.UI
import Corvane.Tools.Performance

// What a boost changed, in place of the Performance page's content: a badge that swells once, the
// headline, the before and after of CPU, memory pressure and closed apps, what changed in words,
// and "Done". Everything it says comes from the page model's result texts.
Item {
    id: root

    required property PerformanceBoostPageModel page
    // Runs when "Done" is pressed.
    property var done: null
    property bool reduceMotion: LFMotion.reduceMotion
    // Turns true once, on appear: at once with motion reduced, else with the badge's spring.
    property bool appeared: false

    objectName: "resultView"

    Component.onCompleted: root.appeared = true

    ScrollView {
        id: scroller
        objectName: "resultScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        // Shown at rest while the column is taller than the view.
        ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff

        Item {
            width: scroller.availableWidth
            implicitHeight: content.implicitHeight + 88

            ColumnLayout {
                id: content
                x: (parent.width - width) / 2
                y: 44
                width: Math.max(0, Math.min(820, parent.width - 88))
                spacing: 24

                Item {
                    id: badge
                    objectName: "resultBadge"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 112
                    Layout.preferredHeight: 112

                    // 0 before the view appeared, 1 after.
                    property real shown: root.appeared ? 1 : 0
                    readonly property var spring: LFMotion.spring(0.65, 0.72)
                    readonly property color tint: LFTheme.lfGreen

                    Behavior on shown {
                        enabled: !root.reduceMotion
                        SpringAnimation {
                            spring: badge.spring.spring
                            damping: badge.spring.damping
                            epsilon: 0.001
                        }
                    }

                    Rectangle {
                        objectName: "badgeDisc"
                        anchors.fill: parent
                        radius: width / 2
                        color: Qt.rgba(badge.tint.r, badge.tint.g, badge.tint.b, 0.13)
                        scale: 0.7 + 0.3 * badge.shown
                    }
                    Rectangle {
                        objectName: "badgeRing"
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.width: 2
                        border.color: Qt.rgba(badge.tint.r, badge.tint.g, badge.tint.b, 0.28)
                        scale: 0.75 + 0.57 * badge.shown
                        opacity: Math.max(0, Math.min(1, 1 - badge.shown))
                    }
                    LFSymbol {
                        anchors.centerIn: parent
                        name: "checkmark"
                        pointSize: 42
                        weight: Font.DemiBold
                        color: badge.tint
                    }
                }

                Column {
                    Layout.fillWidth: true
                    spacing: 8

                    Text {
                        objectName: "resultTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: root.page.resultTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 34
                        font.weight: Font.DemiBold
                        color: LFTheme.lfPrimaryText
                        Accessible.role: Accessible.Heading
                    }
                    Text {
                        objectName: "resultSubtitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: root.page.resultSubtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: LFTheme.fontTitle3
                        color: LFTheme.lfSecondaryText
                    }
                }

                RowLayout {
                    objectName: "comparisonRow"
                    Layout.fillWidth: true
                    spacing: 14

                    ResultTile {
                        objectName: "cpuTile"
                        symbol: "cpu"
                        title: "CPU Load"
                        before: root.page.cpuBeforeText
                        after: root.page.cpuAfterText
                    }
                    ResultTile {
                        objectName: "memoryTile"
                        symbol: "memorychip"
                        title: "Memory Pressure"
                        before: root.page.pressureBeforeText
                        after: root.page.pressureAfterText
                    }
                    ResultTile {
                        objectName: "appsClosedTile"
                        symbol: "app.badge.checkmark"
                        title: "Apps Closed"
                        before: "\u2014"
                        after: root.page.closedCountText
                    }
                }

                LFCard {
                    objectName: "changeCard"
                    Layout.fillWidth: true

                    Column {
                        width: parent.width
                        spacing: 12

                        Row {
                            spacing: 6

                            LFSymbol {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "checkmark.seal.fill"
                                pointSize: LFTheme.fontBody
                                color: LFTheme.lfGreen
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "What changed"
                                textFormat: Text.PlainText
                                font.pixelSize: LFTheme.fontBody
                                font.weight: Font.DemiBold
                                color: LFTheme.lfGreen
                            }
                        }
                        Text {
                            objectName: "closedSentence"
                            width: parent.width
                            text: root.page.closedSentence
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: LFTheme.fontBody
                            color: LFTheme.lfSecondaryText
                        }
                        Text {
                            objectName: "memorySentence"
                            width: parent.width
                            visible: root.page.hasMemorySentence
                            text: root.page.memorySentence
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: LFTheme.fontBody
                            color: LFTheme.lfSecondaryText
                        }
                        Text {
                            width: parent.width
                            text: "CPU values are averages from the observation windows before and after the approved actions."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: LFTheme.fontCaption
                            color: LFTheme.lfTertiaryText
                        }
                    }
                }

                LFPrimaryButton {
                    objectName: "doneButton"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Done"
                    systemImage: "checkmark"
                    onClicked: {
                        if (root.done)
                            root.done()
                    }
                }
            }
        }
    }

    // One before-and-after figure.
    component ResultTile: LFCard {
        id: tile

        property string symbol
        property string title
        property string before
        property string after

        Layout.fillWidth: true
        Layout.preferredWidth: 10

        Column {
            width: parent.width
            spacing: 12

            LFSymbol {
                name: tile.symbol
                pointSize: LFTheme.fontTitle2
                // The button ink vanishes on a dark card; there the symbol takes the primary colour.
                color: LFTheme.dark ? LFTheme.lfPrimaryText : LFTheme.lfInk
            }
            Text {
                width: parent.width
                text: tile.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: LFTheme.fontBody
                font.weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            Row {
                objectName: "beforeAfter"
                spacing: 8

                Text {
                    objectName: "beforeText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.before
                    textFormat: Text.PlainText
                    font.pixelSize: LFTheme.fontTitle3
                    color: LFTheme.lfSecondaryText
                }
                LFSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow.right"
                    pointSize: LFTheme.fontCaption
                    weight: Font.Bold
                    color: LFTheme.lfGreen
                }
                Text {
                    objectName: "afterText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.after
                    textFormat: Text.PlainText
                    font.pixelSize: LFTheme.fontTitle3
                    font.weight: Font.Bold
                    color: LFTheme.lfPrimaryText
                }
            }
        }
    }
}
