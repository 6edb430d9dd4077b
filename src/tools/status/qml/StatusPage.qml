import QtQuick
import Corvane.UI
import Corvane.Tools.Status

// The scrolling content of the Status page: the header with the machine's facts and the live
// pill, the eight tiles in two fixed rows of four, and the list of running apps.
Item {
    id: root

    required property StatusPageModel pageModel

    // Each tile's tint: light, then dark.
    readonly property var tints: ({
        "health": ["#C2402B", "#E4A9A0"],
        "cpu": ["#2459C8", "#9CB4E6"],
        "gpu": ["#6F3BC8", "#6F3BC8"],
        "memory": ["#C9850F", "#C9850F"],
        "battery": ["#167A47", "#96C3AC"],
        "disk": ["#0D7474", "#92C0C0"],
        "network": ["#3470E4", "#3470E4"],
        "thermal": ["#C2530B", "#E4B291"]
    })

    implicitHeight: column.implicitHeight

    LFColor { id: chartGrey; light: "#55555A"; dark: "#B4B4BA" }

    Column {
        id: column
        width: root.width

        ToolHeader {
            objectName: "statusHeader"
            width: parent.width
            title: "Status"
            subtitle: root.pageModel.subtitle
            trailing: Component { StatusLivePill { objectName: "statusLivePill" } }
        }

        Item { width: 1; height: 16 }

        Grid {
            id: grid
            objectName: "statusTileGrid"
            width: parent.width
            columns: 4
            columnSpacing: 12
            rowSpacing: 12

            // A tile whose sentence takes more lines grows, and the others with it.
            readonly property real tallestTile: {
                let tallest = 0
                for (let index = 0; index < tiles.count; ++index) {
                    const tile = tiles.itemAt(index)
                    if (tile)
                        tallest = Math.max(tallest, tile.implicitHeight)
                }
                return tallest
            }

            Repeater {
                id: tiles
                model: root.pageModel.tiles

                StatusTile {
                    id: tile

                    required property string key
                    required name
                    required tag
                    required value
                    required unit
                    required caption
                    required valueIsWord
                    required hasAction
                    required actionTitle
                    required actionIsHot
                    required actionIsDisabled
                    required property string chartKind
                    required property var chartValues
                    required property bool hasChartTop
                    required property real chartTop
                    required property bool hasChartFraction
                    required property real chartFraction
                    required property string chartText
                    required property int heatLevel
                    required property string before
                    required property string after
                    required property string result

                    objectName: "statusTile-" + key
                    width: (grid.width - grid.columnSpacing * 3) / 4
                    rowHeight: grid.tallestTile
                    chartGrows: chartKind === "note"
                    tint: tileTint.value
                    chart: chartKind === "attention" ? attentionChart
                        : chartKind === "coreBars" ? coreBarsChart
                        : chartKind === "sparkline" ? sparklineChart
                        : chartKind === "meter" ? meterChart
                        : chartKind === "battery" ? batteryChart
                        : chartKind === "heatSteps" ? heatChart
                        : chartKind === "note" ? noteChart
                        : beforeAfterChart
                    onActionPressed: root.pageModel.pressTile(key)

                    LFColor {
                        id: tileTint
                        light: root.tints[tile.key][0]
                        dark: root.tints[tile.key][1]
                    }

                    Component {
                        id: attentionChart
                        Item {
                            Text {
                                objectName: "statusAttention"
                                width: parent.width
                                text: tile.chartText
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: chartGrey.value
                                font.pointSize: LFToolPage.pointSize(12.5)
                            }
                        }
                    }
                    Component {
                        id: coreBarsChart
                        StatusCoreBars {
                            objectName: "statusCoreBars"
                            values: tile.chartValues
                            color: tile.tint
                        }
                    }
                    Component {
                        id: sparklineChart
                        StatusSparkline {
                            objectName: "statusSparkline"
                            values: tile.chartValues
                            color: tile.tint
                            hasTop: tile.hasChartTop
                            topValue: tile.chartTop
                        }
                    }
                    Component {
                        id: meterChart
                        Item {
                            StatusMeter {
                                objectName: "statusDiskMeter"
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                fraction: tile.chartFraction
                                color: tile.tint
                            }
                        }
                    }
                    Component {
                        id: batteryChart
                        Column {
                            spacing: 8
                            StatusMeter {
                                objectName: "statusBatteryMeter"
                                visible: tile.hasChartFraction
                                width: parent.width
                                fraction: tile.chartFraction
                                color: tile.tint
                            }
                            Text {
                                objectName: "statusBatterySentence"
                                width: parent.width
                                text: tile.chartText
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: chartGrey.value
                                font.pointSize: LFToolPage.pointSize(12)
                            }
                        }
                    }
                    Component {
                        id: heatChart
                        Item {
                            StatusHeatSteps {
                                objectName: "statusHeatSteps"
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                level: tile.heatLevel
                                color: tile.tint
                            }
                        }
                    }
                    Component {
                        id: noteChart
                        StatusTileNote {
                            objectName: "statusTileNote"
                            text: tile.chartText
                        }
                    }
                    Component {
                        id: beforeAfterChart
                        StatusBeforeAfter {
                            objectName: "statusBeforeAfter"
                            before: tile.before
                            after: tile.after
                            result: tile.result
                        }
                    }
                }
            }
        }

        Item { width: 1; height: 14 }

        StatusAppList {
            objectName: "statusAppList"
            width: parent.width
            pageModel: root.pageModel
            isMarked: root.pageModel.listIsMarked
        }
    }
}
