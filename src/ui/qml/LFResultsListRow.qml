pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI

// One finding in a results list: the page's control (a tick box) and icon, the title on up
// to two lines and the subtitle on one, and the size at the trailing edge, never cut, at
// least 8 points clear of the texts. What a narrow row cuts short is the row's tooltip. The focused row lies on a rounded fill. A click anywhere on
// the padded row outside its control asks the page to focus the row; focus belongs to the
// page, so the row never changes isFocused itself.
Item {
    id: root

    property string title
    property string subtitle
    // Already formatted; shown as it is.
    property string size
    property bool isFocused: false
    // Built for the row: the leading control, then the icon.
    property Component control: null
    property Component icon: null

    signal focusRequested()

    // The texts in full when the row cuts one short; empty otherwise.
    readonly property string cutText: titleText.truncated || subtitleText.truncated
                                      ? [title, subtitle].filter(text => text.length > 0).join("\n") : ""

    readonly property real contentHeight: Math.max(leading.implicitHeight,
                                                   titleText.implicitHeight + 2 + subtitleText.implicitHeight,
                                                   sizeText.implicitHeight)

    implicitWidth: 12 + leading.implicitWidth + (leading.implicitWidth > 0 ? 11 : 0)
                   + Math.max(titleText.implicitWidth, subtitleText.implicitWidth)
                   + 11 + 8 + 11 + sizeText.implicitWidth + 12
    implicitHeight: contentHeight + 18

    Accessible.role: Accessible.Button
    Accessible.name: title + ", " + size
    Accessible.onPressAction: root.focusRequested()

    // The keyboard: Tab reaches the row, then its control; Space or Return asks to focus it.
    // Only Tab gives a row the focus, so the outline shows whenever it has it. Space on the
    // page's focused row goes on to the page (a preview, say).
    activeFocusOnTab: true
    Keys.onSpacePressed: event => {
        if (root.isFocused)
            event.accepted = false
        else
            root.focusRequested()
    }
    Keys.onReturnPressed: root.focusRequested()
    Keys.onEnterPressed: root.focusRequested()

    LFFocusRing {
        target: root
        cornerRadius: 13
        // Inside the row: a list clips at its edges, which the row fills.
        gap: -1
        shown: root.activeFocus
    }

    LFColor {
        id: focusFill
        light: "#F3F3F0"
        dark: "#1F1F23"
    }

    Rectangle {
        objectName: "rowFocusFill"
        anchors.fill: parent
        radius: 13
        color: focusFill.value
        opacity: root.isFocused ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: LFTheme.easeOutDuration; easing.type: Easing.OutQuad } }
    }

    // Under the row's content, so the control keeps its own clicks.
    MouseArea {
        objectName: "rowHitArea"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.focusRequested()
        ToolTip.visible: containsMouse && root.cutText.length > 0
        ToolTip.text: root.cutText
        ToolTip.delay: 600
    }

    Row {
        id: leading
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 11

        ComponentInstance {
            objectName: "rowControl"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.control !== null
            width: implicitWidth
            height: implicitHeight
            component: root.control
        }
        ComponentInstance {
            objectName: "rowIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon !== null
            width: implicitWidth
            height: implicitHeight
            component: root.icon
        }
    }

    Column {
        id: texts
        x: leading.x + leading.width + (leading.width > 0 ? 11 : 0)
        anchors.verticalCenter: parent.verticalCenter
        // Room up to the size, less the flexible space's 8 points and the gaps around it.
        width: Math.max(0, sizeText.x - 11 - 8 - 11 - x)
        spacing: 2

        LFText {
            id: titleText
            objectName: "rowTitle"
            width: parent.width
            height: implicitHeight
            size: 13.5
            weight: Font.DemiBold
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: LFTheme.lfPrimaryText
        }
        LFText {
            id: subtitleText
            objectName: "rowSubtitle"
            width: parent.width
            height: implicitHeight
            size: 11.5
            text: root.subtitle
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: LFTheme.lfSecondaryText
        }
    }

    Text {
        id: sizeText
        objectName: "rowSize"
        x: root.width - 12 - width
        anchors.verticalCenter: parent.verticalCenter
        width: implicitWidth
        text: root.size
        textFormat: Text.PlainText
        color: LFTheme.lfPrimaryText
        font.family: LFTheme.monoFamily
        font.pixelSize: 13
        font.weight: Font.Medium
    }
}
