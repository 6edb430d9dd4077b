import QtQuick
import Corvane.UI

// The large byte count of the results summaries: the number in 44-point medium monospaced
// digits, tracked tight, then the unit from the last space on in 40-point medium. A count
// written without a space is the number alone, untracked. It has no colour of its own:
// both parts take the caller's color (like any text, the primary text colour until set).
Item {
    id: root

    property real bytes: 0
    property color color: LFTheme.lfPrimaryText

    readonly property var parts: LFToolPage.sizeFigure(bytes)
    readonly property real ascent: Math.max(numberText.baselineOffset, unitText.visible ? unitText.baselineOffset : 0)

    implicitWidth: numberText.implicitWidth + (unitText.visible ? unitText.implicitWidth : 0)
    implicitHeight: Math.max(numberText.y + numberText.implicitHeight,
                             unitText.visible ? unitText.y + unitText.implicitHeight : 0)
    baselineOffset: ascent

    Accessible.role: Accessible.StaticText
    Accessible.name: numberText.text + unitText.text

    Text {
        id: numberText
        objectName: "sizeFigureNumber"
        y: root.ascent - baselineOffset
        text: root.parts.number
        textFormat: Text.PlainText
        color: root.color
        font.family: LFTheme.monoFamily
        font.pixelSize: 44
        font.weight: Font.Medium
        font.letterSpacing: root.parts.split ? -1.6 : 0
    }
    Text {
        id: unitText
        objectName: "sizeFigureUnit"
        x: numberText.implicitWidth
        y: root.ascent - baselineOffset
        visible: root.parts.split
        text: root.parts.unit
        textFormat: Text.PlainText
        color: root.color
        font.pixelSize: 40
        font.weight: Font.Medium
    }
}
