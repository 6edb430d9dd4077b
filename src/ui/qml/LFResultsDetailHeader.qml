pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// The head of the detail pane for the focused finding: the page's icon, the title and an
// explanation of the lines it needs (up to four, with the rows of the pane scrolling below it),
// and at the trailing edge two figures the page has formatted, never cut. 12 points of space
// below.
Item {
    id: root

    property string title
    property string explanation
    property string primary
    property string secondary
    property Component icon: null

    readonly property real contentHeight: Math.max(iconView.implicitHeight, texts.height, figures.height)

    implicitWidth: (root.icon !== null ? iconView.implicitWidth + 14 : 0)
                   + Math.max(titleText.implicitWidth, explanationText.implicitWidth) + 14 + 12 + 14 + figures.width
    implicitHeight: contentHeight + 12

    ComponentInstance {
        id: iconView
        objectName: "detailIcon"
        y: (root.contentHeight - height) / 2
        visible: root.icon !== null
        width: implicitWidth
        height: implicitHeight
        component: root.icon
    }

    Column {
        id: texts
        x: root.icon !== null ? iconView.width + 14 : 0
        y: (root.contentHeight - height) / 2
        // Up to the figures, less the flexible space's 12 points and the gaps around it.
        width: Math.max(0, figures.x - 14 - 12 - 14 - x)
        spacing: 2

        Text {
            id: titleText
            objectName: "detailTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: LFTheme.lfPrimaryText
            font.pixelSize: 19
            font.weight: Font.DemiBold
            font.letterSpacing: -0.4
            Accessible.role: Accessible.Heading
        }
        LFText {
            id: explanationText
            objectName: "detailExplanation"
            width: parent.width
            height: implicitHeight
            size: 12.5
            text: root.explanation
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 4
            elide: Text.ElideRight
            color: LFTheme.lfSecondaryText
        }
    }

    Column {
        id: figures
        x: root.width - width
        y: (root.contentHeight - height) / 2
        spacing: 2

        Text {
            objectName: "detailPrimary"
            anchors.right: parent.right
            text: root.primary
            textFormat: Text.PlainText
            color: LFTheme.lfPrimaryText
            font.family: LFTheme.monoFamily
            font.pixelSize: 19
            font.weight: Font.Medium
        }
        LFText {
            objectName: "detailSecondary"
            anchors.right: parent.right
            width: implicitWidth
            height: implicitHeight
            size: 11.5
            text: root.secondary
            textFormat: Text.PlainText
            color: LFTheme.lfSecondaryText
        }
    }
}
