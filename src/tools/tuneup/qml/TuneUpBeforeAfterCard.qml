import QtQuick
import Corvane.UI

// One before/after card of the done page: its caption, the value before, an arrow and the
// value after (shrinking a little before it is cut), then the gain in green and a note. Fills
// the width it is given; read out as one element.
Item {
    id: root

    // The roles of TuneUpPageModel's beforeAfter rows.
    required property string key // "memory", "age" or "cache"
    required property string title
    required property string before
    required property string after
    required property string good
    required property string detail

    implicitHeight: column.implicitHeight + 28
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ", " + before + " \u2192 " + after
                     + (good.length + detail.length > 0 ? ", " + good + detail : "")

    LFColor { id: goodInk; light: "#0F5A36"; dark: "#74BB97" }

    LFShadow {
        anchors.fill: parent
        cornerRadius: 18
        radius: 18
        offsetY: 10
        color: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: LFTheme.lfCard
    }

    Column {
        id: column
        x: 18
        y: 14
        width: Math.max(0, root.width - 36)

        LFCaption {
            objectName: "beforeAfterTitle"
            width: column.width
            text: root.title
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Item { width: 1; height: 4 }
        // 28 high, the figures sitting on its bottom.
        Item {
            width: column.width
            height: 28
            clip: true

            Row {
                id: figures
                objectName: "beforeAfterFigures"
                y: parent.height - height
                spacing: 8
                transformOrigin: Item.BottomLeft
                scale: implicitWidth > 0 ? Math.max(0.8, Math.min(1, column.width / implicitWidth)) : 1

                Text {
                    objectName: "beforeAfterBefore"
                    anchors.baseline: afterText.baseline
                    text: root.before
                    textFormat: Text.PlainText
                    font.family: LFTheme.monoFamily
                    font.pixelSize: 14
                    color: LFTheme.lfTertiaryText
                }
                Text {
                    anchors.baseline: afterText.baseline
                    text: "\u2192"
                    textFormat: Text.PlainText
                    font.family: LFTheme.monoFamily
                    font.pixelSize: 14
                    color: LFTheme.lfTertiaryText
                }
                Text {
                    id: afterText
                    objectName: "beforeAfterAfter"
                    text: root.after
                    textFormat: Text.PlainText
                    font.family: LFTheme.monoFamily
                    font.pixelSize: 22
                    font.weight: Font.Medium
                    font.letterSpacing: -0.6
                    color: LFTheme.lfPrimaryText
                }
            }
        }
        Item { width: 1; height: 4 }
        LFText {
            objectName: "beforeAfterGain"
            width: column.width
            readonly property string plainText: root.good + root.detail
            textFormat: Text.StyledText
            text: "<b><font color=\"" + goodInk.value + "\">" + root.escaped(root.good) + "</font></b>"
                  + root.escaped(root.detail)
            size: 11.5
            color: LFTheme.lfSecondaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
