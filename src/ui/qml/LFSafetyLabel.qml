import QtQuick
import Corvane.UI

// How safe a finding is to remove, in two or three words behind a coloured dot, always at
// its own size. kind is one of LFSafety.Rebuilds, LookFirst, LookOnly and Gone; an app
// that is gone shows the same green as what rebuilds itself.
Row {
    id: root

    property int kind: LFSafety.Rebuilds

    spacing: 6

    LFColor {
        id: lookFirst
        light: "#D45F10"
        dark: "#ECB793"
    }
    LFColor {
        id: lookOnly
        light: "#9A9AA0"
        dark: "#6E6E74"
    }

    Rectangle {
        objectName: "safetyDot"
        anchors.verticalCenter: parent.verticalCenter
        width: 7
        height: 7
        radius: 3.5
        color: root.kind === LFSafety.LookFirst ? lookFirst.value
             : root.kind === LFSafety.LookOnly ? lookOnly.value
             : LFTheme.lfBreakdownTicked
    }
    LFText {
        objectName: "safetyText"
        anchors.verticalCenter: parent.verticalCenter
        width: implicitWidth
        height: implicitHeight
        size: 11.5
        weight: Font.Medium
        text: LFSafety.text(root.kind)
        textFormat: Text.PlainText
        color: LFTheme.lfPrimaryText
    }
}
