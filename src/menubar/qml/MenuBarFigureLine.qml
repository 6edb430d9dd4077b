import QtQuick
import Corvane.UI

// A tile's figure: the value large and the unit small after it ("75%", "9.3 / 16 GB") on one
// line, shrunk to 70 % of its size before it is cut off.
Item {
    id: root

    property string value: ""
    property string unit: ""
    property color valueColor: LFTheme.lfPrimaryText
    readonly property string separator: unit.length === 0 || unit.startsWith("%") ? "" : " "
    readonly property string text: value + separator + unit
    readonly property real fit: width > 0 && run.implicitWidth > width ? Math.max(0.7, width / run.implicitWidth) : 1

    implicitWidth: run.implicitWidth
    implicitHeight: run.implicitHeight
    clip: true

    Row {
        id: run
        scale: root.fit
        transformOrigin: Item.Left

        Text {
            id: valueText
            objectName: "figureValue"
            textFormat: Text.PlainText
            text: root.value
            color: root.valueColor
            font.pixelSize: 24
            font.weight: Font.DemiBold
            font.letterSpacing: -0.7
        }
        Text {
            objectName: "figureUnit"
            anchors.baseline: valueText.baseline
            textFormat: Text.PlainText
            text: root.separator + root.unit
            color: LFTheme.lfSecondaryText
            font.pixelSize: 12
            font.weight: Font.Medium
        }
    }
}
