import QtQuick
import Corvane.UI

// The product name as one line of two runs on a shared baseline: "Cor" in the bold system face
// at size points, "vane" in the italic serif at 1.24 times that, tracked tight by 3 % of size.
Item {
    id: root

    property real size: 26
    property color color: LFTheme.lfPrimaryText

    readonly property real tracking: -0.03 * size
    readonly property real firstAscent: firstMetrics.ascent * firstRun.textScale
    readonly property real secondAscent: secondMetrics.ascent * secondRun.textScale
    readonly property real baselineY: Math.max(firstAscent, secondAscent)

    implicitWidth: firstRun.implicitWidth + secondRun.implicitWidth
    implicitHeight: Math.max(firstRun.y + firstRun.implicitHeight, secondRun.y + secondRun.implicitHeight)
    Accessible.ignored: true

    FontMetrics {
        id: firstMetrics
        font.family: Qt.application.font.family
        font.pixelSize: firstRun.layoutPixelSize
        font.weight: Font.Bold
    }
    FontMetrics {
        id: secondMetrics
        font.family: LFTheme.serifFamily
        font.pixelSize: secondRun.layoutPixelSize
        font.italic: true
    }

    LFText {
        id: firstRun
        objectName: "wordmarkFirstRun"
        y: root.baselineY - root.firstAscent
        text: "Cor"
        textFormat: Text.PlainText
        size: root.size
        weight: Font.Bold
        letterSpacing: root.tracking
        color: root.color
        Accessible.ignored: true
    }
    LFText {
        id: secondRun
        objectName: "wordmarkSecondRun"
        x: firstRun.implicitWidth
        y: root.baselineY - root.secondAscent
        text: "vane"
        textFormat: Text.PlainText
        size: 1.24 * root.size
        family: LFTheme.serifFamily
        italic: true
        weight: Font.Normal
        letterSpacing: root.tracking
        color: root.color
        Accessible.ignored: true
    }
}
