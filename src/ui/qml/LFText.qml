import QtQuick
import QtQuick.Controls
import Corvane.UI

// Text at a size in points that may have a fraction, such as 12.5. Qt's fonts come only in
// whole pixels (a size of 12.5 is drawn at 13), so a fractional size is laid out at twice
// its size, rounded, and scaled down to the size asked for. Whole sizes are drawn as they are.
// One point of ours is one logical pixel. A text cut short shows itself whole in a tooltip.
Item {
    id: root

    property real size: LFTheme.fontBody
    property alias text: label.text
    property alias color: label.color
    property alias linkColor: label.linkColor
    property alias textFormat: label.textFormat
    property alias elide: label.elide
    property alias wrapMode: label.wrapMode
    property alias maximumLineCount: label.maximumLineCount
    // A multiple of the font's own line height.
    property alias lineHeight: label.lineHeight
    property alias horizontalAlignment: label.horizontalAlignment
    property alias verticalAlignment: label.verticalAlignment
    property alias weight: label.font.weight
    property alias italic: label.font.italic
    property string family: ""
    // Extra space after each letter, in points.
    property real letterSpacing: 0
    readonly property alias lineCount: label.lineCount
    readonly property alias truncated: label.truncated
    // What one pixel of the laid-out text is drawn as; sizes written into rich text (a span's
    // font-size) are divided by it.
    readonly property real textScale: size / layoutPixelSize
    // The whole pixel size the text is laid out at.
    readonly property int layoutPixelSize: Math.max(1, Number.isInteger(size) ? size : Math.round(2 * size))

    signal linkActivated(string link)

    implicitWidth: label.implicitWidth * textScale
    implicitHeight: label.implicitHeight * textScale

    Text {
        id: label
        width: root.width / root.textScale
        height: root.height / root.textScale
        scale: root.textScale
        transformOrigin: Item.TopLeft
        font.pixelSize: root.layoutPixelSize
        font.family: root.family.length > 0 ? root.family : Qt.application.font.family
        font.letterSpacing: root.textScale > 0 ? root.letterSpacing / root.textScale : 0
        onLinkActivated: (link) => root.linkActivated(link)
    }

    // Cut short (elided, or past its lines), the text shows itself whole under the pointer.
    // The tip is made the first time the text is cut: most texts never are.
    property Item wholeTextTip: null
    onTruncatedChanged: {
        if (truncated && wholeTextTip === null)
            wholeTextTip = Qt.createComponent("LFWholeTextTip.qml").createObject(root, { target: root })
    }
}
