pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// How a total splits into parts: a 10-point bar of segments 2 points apart, cut to a
// capsule, the rest of its width left empty, and under it a one-line legend of each part's
// swatch, label and size. Parts of zero bytes are in neither. Segments spring to their new
// widths when the figures change. The parts are declared inside:
//   LFBreakdownBar {
//       total: 10
//       LFBreakdownPart { label: "Ticked"; bytes: 6; color: LFTheme.lfBreakdownTicked }
//   }
Item {
    id: root

    // What the bar's full width stands for.
    property alias total: breakdown.total
    default property alias parts: breakdown.parts
    readonly property alias visibleCount: breakdown.count
    readonly property var settle: LFMotion.lfSettle

    implicitWidth: legend.implicitWidth
    implicitHeight: bar.height + 8 + legend.implicitHeight

    LFBreakdownModel {
        id: breakdown
        barWidth: root.width
    }

    LFColor {
        id: legendInk
        light: "#55555A"
        dark: "#B4B4BA"
    }

    // The legend says it all; the bar is not read out.
    Item {
        id: bar
        objectName: "breakdownBar"
        width: root.width
        height: 10
        clip: true
        Accessible.ignored: true

        Row {
            spacing: 2

            Repeater {
                model: breakdown

                delegate: Item {
                    id: segment
                    required property color partColor
                    required property real segmentWidth
                    objectName: "breakdownSegment"
                    width: segmentWidth
                    height: bar.height
                    // The capsule seen through this segment, so only the bar's ends are round.
                    clip: true

                    Behavior on width {
                        enabled: breakdown.figuresMoved
                        SpringAnimation { spring: root.settle.spring; damping: root.settle.damping; epsilon: 0.25 }
                    }

                    Rectangle {
                        x: -segment.x
                        width: bar.width
                        height: bar.height
                        radius: height / 2
                        color: segment.partColor
                    }
                }
            }
        }
    }

    Row {
        id: legend
        objectName: "breakdownLegend"
        y: bar.height + 8
        spacing: 16

        Repeater {
            model: breakdown

            delegate: Row {
                id: legendItem
                required property string label
                required property string bytesText
                required property color partColor
                objectName: "breakdownLegendItem"
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: label + " " + bytesText

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 3
                    color: legendItem.partColor
                }
                LFText {
                    objectName: "legendLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: implicitWidth
                    height: implicitHeight
                    size: 11.5
                    text: legendItem.label
                    textFormat: Text.PlainText
                    color: legendInk.value
                }
                LFText {
                    objectName: "legendBytes"
                    anchors.verticalCenter: parent.verticalCenter
                    width: implicitWidth
                    height: implicitHeight
                    size: 11.5
                    weight: Font.DemiBold
                    family: LFTheme.monoFamily
                    text: legendItem.bytesText
                    textFormat: Text.PlainText
                    color: LFTheme.lfPrimaryText
                }
            }
        }
    }
}
