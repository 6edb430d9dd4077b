import QtQuick
import Corvane.UI

// A system symbol by name, drawn with our own glyph at a text size and weight.
LFGlyphShape {
    id: root

    property string name: ""
    property color color: LFTheme.lfPrimaryText
    property real pointSize: LFTheme.fontBody
    property int weight: Font.Normal

    readonly property var glyph: LFIcons.symbol(name)

    // Heavier weights draw thicker lines, as a font's symbols do.
    function strokeFor(weight) {
        if (weight >= Font.Black) return 3.0
        if (weight >= Font.Bold) return 2.6
        if (weight >= Font.DemiBold) return 2.3
        if (weight >= Font.Medium) return 2.0
        return 1.8
    }

    implicitWidth: Math.round(pointSize * 1.2)
    implicitHeight: implicitWidth
    Accessible.ignored: true

    strokePath: root.glyph.strokePath
    fillPath: root.glyph.fillPath
    strokeColor: root.color
    lineWidth: root.strokeFor(root.weight) * Math.min(root.width, root.height) / 24
}
