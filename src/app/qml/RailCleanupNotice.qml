import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI

// The notice after a cleanup in the folded rail, where a card of the page's width has no room:
// a small green card with a check over what it cleared, its whole text in its help text. It sits
// in the rail's foot, whose buttons make room for it, so it covers nothing of the page; a click,
// or Space or Return once Tab has reached it, takes it away before its time. When its time runs
// out under the pointer, its room stays until the pointer leaves, so the rail's buttons never
// slide under a click aimed at it.
Item {
    id: root

    // The storage status; null shows nothing.
    property QtObject storageStatus: null
    readonly property bool shown: noticeTexts.shown
    // The last notice's texts, kept while it fades out.
    readonly property alias title: noticeTexts.title
    readonly property alias detail: noticeTexts.detail
    readonly property alias cleared: noticeTexts.cleared

    CleanupNoticeTexts {
        id: noticeTexts
        storageStatus: root.storageStatus
    }

    // Gone while Tab had it, by its time or by a key: the focus moves on to the next control
    // rather than go with it.
    onShownChanged: {
        if (shown || !area.activeFocus)
            return
        const next = area.nextItemInFocusChain(true)
        if (next && next !== area)
            next.forceActiveFocus(Qt.TabFocusReason)
    }

    implicitWidth: 38
    implicitHeight: column.implicitHeight + 16
    visible: opacity > 0.01 || area.hovered
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: title
    Accessible.description: detail

    LFColor {
        id: goodCard
        builder: LFColor.DeskCard
        light: "#DDF1E6"
        dark: "#20372D"
        hue: "#167A47"
    }
    LFColor {
        id: goodTitle
        builder: LFColor.Folder
        folder: "green"
    }
    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }

    LFShadow {
        anchors.fill: parent
        cornerRadius: 19
        radius: 9
        offsetY: 6
        color: Qt.rgba(0, 0, 0, 0.07)
    }
    Rectangle {
        anchors.fill: parent
        radius: 19
        color: goodCard.value
        border.width: 1
        border.color: edge.value
    }

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 34
        spacing: 3

        LFSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "checkmark.circle.fill"
            color: goodTitle.value
            pointSize: 14
        }
        LFText {
            objectName: "railCleanupNoticeCleared"
            width: parent.width
            visible: text.length > 0
            // The figure over its unit, so any size fits the rail.
            text: root.cleared.split(" ").join("\n")
            size: 10
            weight: Font.DemiBold
            color: goodTitle.value
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
        }
    }

    T.AbstractButton {
        id: area
        objectName: "railCleanupNoticeArea"
        anchors.fill: parent
        hoverEnabled: true
        // The keyboard: Tab reaches it, Space and Return take it away.
        focusPolicy: Qt.StrongFocus
        readonly property bool drawsFocusRing: true
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.name: root.title
        Accessible.description: root.detail
        ToolTip.visible: root.shown && (hovered || visualFocus)
        ToolTip.delay: 300
        ToolTip.text: root.detail.length > 0 ? root.title + "\n" + root.detail : root.title
        onClicked: {
            if (root.shown)
                root.storageStatus.dismissCleanupNotice()
        }
        HoverHandler {
            cursorShape: root.shown ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        LFFocusRing {
            cornerRadius: 19
        }
    }
}
