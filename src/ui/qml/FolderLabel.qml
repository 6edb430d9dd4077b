import QtQuick
import Corvane.UI

// The words on a tool folder's face: an optional title and subtitle at the top and a value
// at the bottom, whose new text rolls up into place. Large on the tools' folders, small on
// the done page's. It has no colour of its own: the surroundings set `color`.
Item {
    id: root

    // Empty: neither title nor subtitle shows.
    property string title
    property string subtitle
    property string value
    property bool isLarge: true
    property color color: LFTheme.lfPrimaryText

    readonly property real sidePadding: isLarge ? 24 : 16
    readonly property real endPadding: isLarge ? 22 : 14

    implicitWidth: Math.max(titleText.implicitWidth, subtitleText.implicitWidth, valueText.implicitWidth)
                   + 2 * sidePadding
    implicitHeight: (titleText.visible ? titleText.implicitHeight + 3 + subtitleText.implicitHeight : 0)
                    + valueText.implicitHeight + 2 * endPadding

    Text {
        id: titleText
        objectName: "folderLabelTitle"
        x: root.sidePadding
        y: root.endPadding
        width: Math.max(0, root.width - 2 * root.sidePadding)
        visible: root.title.length > 0
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: root.color
        font.pixelSize: root.isLarge ? 20 : 15
        font.weight: Font.DemiBold
    }
    Text {
        id: subtitleText
        objectName: "folderLabelSubtitle"
        x: root.sidePadding
        y: titleText.y + titleText.height + 3
        width: titleText.width
        // Holds its line even when empty, so the value keeps its place.
        height: Math.max(implicitHeight, subtitleMetrics.height)
        visible: titleText.visible
        text: root.subtitle
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: root.color
        opacity: 0.85
        font.pixelSize: root.isLarge ? 13 : 12
    }
    FontMetrics {
        id: subtitleMetrics
        font: subtitleText.font
    }

    Item {
        id: valueLine
        x: root.sidePadding
        y: root.height - root.endPadding - height
        width: titleText.width
        height: valueText.implicitHeight
        clip: rise < 1

        // 0 when a new value starts to roll in, 1 once it is in place.
        property real rise: 1
        property string previous
        property string latest
        property bool ready: false
        Component.onCompleted: {
            latest = root.value
            ready = true
        }

        NumberAnimation {
            id: rolling
            target: valueLine
            property: "rise"
            from: 0
            to: 1
            duration: 350
            easing.type: Easing.OutCubic
        }
        Connections {
            target: root
            function onValueChanged() {
                if (!valueLine.ready)
                    return
                valueLine.previous = valueLine.latest
                valueLine.latest = root.value
                if (LFMotion.reduceMotion || !root.visible) {
                    rolling.stop()
                    valueLine.rise = 1
                } else {
                    rolling.restart()
                }
            }
        }

        Text {
            objectName: "folderLabelPreviousValue"
            y: -valueLine.rise * valueLine.height
            visible: valueLine.rise < 1
            opacity: 1 - valueLine.rise
            text: valueLine.previous
            textFormat: Text.PlainText
            color: root.color
            font: valueText.font
        }
        Text {
            id: valueText
            objectName: "folderLabelValue"
            y: (1 - valueLine.rise) * valueLine.height
            opacity: valueLine.rise
            text: root.value
            textFormat: Text.PlainText
            color: root.color
            font.family: LFTheme.monoFamily
            font.pixelSize: root.isLarge ? 34 : 22
            font.weight: Font.Medium
            font.letterSpacing: -1
        }
    }
}
