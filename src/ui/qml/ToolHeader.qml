import QtQuick
import QtQuick.Controls
import Corvane.UI

// The title line of a tool's other pages: the tool's title, a subtitle under it that wraps onto
// a second line when the trailing view leaves it too little of the first, and the caller's
// trailing view near the right edge. No padding of its own.
Item {
    id: root

    property string title
    property string subtitle
    property Component trailing: null
    // Pages lay their header 40 points in from the page's right edge, where the window's menu
    // button reaches 44 in and would take the clicks on the trailing view's end: it keeps 8
    // more (4 clear of the button).
    property real trailingInset: 8

    implicitWidth: titles.implicitWidth + 14 + trailingView.implicitWidth + trailingInset
    implicitHeight: Math.max(titles.implicitHeight, trailingView.implicitHeight)

    Column {
        id: titles
        anchors.verticalCenter: parent.verticalCenter
        // Clear of the menu button's corner with no trailing view too.
        width: Math.max(0, root.width - (trailingView.width > 0 ? trailingView.width + root.trailingInset + 14
                                                                : root.trailingInset))
        spacing: 1

        Text {
            id: titleText
            objectName: "toolHeaderTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: LFTheme.lfPrimaryText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            font.letterSpacing: -0.3
            Accessible.role: Accessible.Heading

            WholeTextTip {
                cut: titleText
            }
        }
        Text {
            id: subtitleText
            objectName: "toolHeaderSubtitle"
            width: parent.width
            text: root.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: LFTheme.lfSecondaryText
            font.pointSize: LFToolPage.pointSize(12.5)

            WholeTextTip {
                cut: subtitleText
            }
        }
    }

    // A line cut short shows itself whole under the pointer.
    component WholeTextTip: Loader {
        required property Text cut

        anchors.fill: parent
        active: cut.truncated
        sourceComponent: Component {
            Item {
                HoverHandler { id: hover }
                ToolTip.visible: hover.hovered
                ToolTip.delay: 600
                ToolTip.text: parent ? parent.cut.text : ""
            }
        }
    }

    ComponentInstance {
        id: trailingView
        objectName: "toolHeaderTrailing"
        anchors.right: parent.right
        anchors.rightMargin: root.trailingInset
        anchors.verticalCenter: parent.verticalCenter
        width: implicitWidth
        height: implicitHeight
        component: root.trailing
    }
}
