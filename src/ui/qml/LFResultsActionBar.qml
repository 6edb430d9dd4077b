import QtQuick
import Corvane.UI

// The bar under a results list: what is selected (a styled text the page built) with a
// detail line under it, and the page's action at the trailing edge. A disabled action is
// drawn at 40 % and takes no clicks. 16 points above, 22 below.
Item {
    id: root

    // Styled text: the page may set parts of it in bold.
    property string selection
    property string detail
    property string buttonTitle
    property bool isDisabled: false
    // A function without arguments, run by the button.
    property var action: null

    readonly property real contentHeight: Math.max(texts.implicitHeight, button.implicitHeight)

    implicitWidth: Math.max(selectionText.implicitWidth, detailText.implicitWidth) + 20 + button.implicitWidth
    implicitHeight: 16 + contentHeight + 22

    Column {
        id: texts
        y: 16 + (root.contentHeight - height) / 2
        width: Math.max(0, button.x - 20)
        spacing: 2

        Text {
            id: selectionText
            objectName: "actionBarSelection"
            width: parent.width
            text: root.selection
            textFormat: Text.StyledText
            elide: Text.ElideRight
            color: LFTheme.lfPrimaryText
            font.pixelSize: LFTheme.fontBody
        }
        Text {
            id: detailText
            objectName: "actionBarDetail"
            width: parent.width
            text: root.detail
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: LFTheme.lfSecondaryText
            font.pixelSize: 12
        }
    }

    LFPrimaryButton {
        id: button
        objectName: "actionBarButton"
        x: root.width - width
        y: 16 + (root.contentHeight - height) / 2
        text: root.buttonTitle
        enabled: !root.isDisabled
        opacity: root.isDisabled ? 0.4 : 1
        onClicked: {
            if (typeof root.action === "function")
                root.action()
        }
    }
}
