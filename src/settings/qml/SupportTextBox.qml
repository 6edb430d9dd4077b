import QtQuick
import QtQuick.Controls
import Corvane.UI

// A multi-line message box of a fixed height with a placeholder while empty. It takes the
// keyboard focus when shown, hands it on with Tab and Shift+Tab, and says `edited` with each
// change of its text.
Item {
    id: root

    property string text: ""
    property string placeholder: ""
    property real boxHeight: 120
    readonly property bool focused: editor.activeFocus

    signal edited(string text)

    function takeFocus() {
        editor.forceActiveFocus()
    }
    function moveFocus(event, forward) {
        const next = editor.nextItemInFocusChain(forward)
        if (next && next !== editor)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        event.accepted = true
    }

    implicitHeight: boxHeight
    height: boxHeight

    LFColor {
        id: restingEdge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.10)
        dark: Qt.rgba(1, 1, 1, 0.14)
    }

    Rectangle {
        objectName: "supportTextBoxFrame"
        anchors.fill: parent
        radius: 11
        color: LFTheme.lfCard
        border.width: 1
        border.color: root.focused ? Qt.rgba(LFTheme.lfLink.r, LFTheme.lfLink.g, LFTheme.lfLink.b, 0.5)
                                   : restingEdge.value
    }

    ScrollView {
        anchors.fill: parent
        anchors.leftMargin: 7
        anchors.rightMargin: 7
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        // Shown at rest while the text is taller than the box.
        ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff

        TextArea {
            id: editor
            objectName: "supportTextEditor"
            text: root.text
            background: null
            padding: 0
            leftPadding: 5
            rightPadding: 5
            font.pixelSize: 13
            color: LFTheme.lfPrimaryText
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            Accessible.name: root.placeholder
            onTextChanged: if (text !== root.text) root.edited(text)
            // Tab and Shift+Tab move on to the sheet's other controls rather than write a tab,
            // as in any one-message form.
            Keys.onTabPressed: (event) => root.moveFocus(event, !(event.modifiers & Qt.ShiftModifier))
            Keys.onBacktabPressed: (event) => root.moveFocus(event, false)
        }
    }

    // Over the editor's first line; text takes no clicks, so a click here reaches the editor.
    LFText {
        objectName: "supportTextPlaceholder"
        x: 12
        y: 8
        width: root.width - 24
        visible: root.text.length === 0
        size: 13
        text: root.placeholder
        color: LFTheme.lfTertiaryText
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    Component.onCompleted: editor.forceActiveFocus()
}
