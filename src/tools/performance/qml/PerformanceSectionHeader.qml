import QtQuick
import Corvane.UI

// A section's header on the Performance page: a bold title, and the subtitle at the right edge
// on the title's baseline.
Item {
    id: root

    property string title
    property string subtitle

    implicitWidth: titleText.implicitWidth + 12 + subtitleText.implicitWidth
    implicitHeight: titleText.implicitHeight

    Text {
        id: titleText
        objectName: "sectionTitle"
        anchors.left: parent.left
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: LFTheme.fontTitle2
        font.weight: Font.Bold
        color: LFTheme.lfPrimaryText
        Accessible.role: Accessible.Heading
    }
    Text {
        id: subtitleText
        objectName: "sectionSubtitle"
        anchors.right: parent.right
        anchors.left: titleText.right
        anchors.leftMargin: 12
        anchors.baseline: titleText.baseline
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideLeft
        text: root.subtitle
        textFormat: Text.PlainText
        font.pixelSize: LFTheme.fontCaption
        color: LFTheme.lfSecondaryText
    }
}
