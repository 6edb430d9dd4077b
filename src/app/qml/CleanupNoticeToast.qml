import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI

// The notice after a cleanup: what it cleared and the free space now, in a small green card in
// the sidebar above the storage card, so the page's own buttons stay in reach. It comes and goes
// with the storage status's notice, which leaves by itself after 10 seconds; the close control
// takes it away sooner.
Item {
    id: toast

    // The storage status; null shows nothing.
    property QtObject storageStatus: null
    readonly property bool shown: noticeTexts.shown
    // The last notice's texts, kept while it fades out.
    readonly property alias title: noticeTexts.title
    readonly property alias detail: noticeTexts.detail

    CleanupNoticeTexts {
        id: noticeTexts
        storageStatus: toast.storageStatus
    }

    width: 380
    height: texts.implicitHeight + 28
    // When its time runs out under the pointer, its room stays until the pointer leaves, so the
    // sidebar's rows never slide under a click aimed at it.
    visible: opacity > 0.01 || underPointer.hovered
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
        id: goodDetail
        light: "#3C7A5A"
        dark: "#A7C3B5"
    }
    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }

    // Nothing of the page under the card is pressed through it.
    HoverHandler {
        id: underPointer
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }

    LFShadow {
        anchors.fill: card
        cornerRadius: card.radius
        radius: 12
        offsetY: 6
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 14
        color: goodCard.value
        border.width: 1
        border.color: edge.value
    }

    LFSymbol {
        id: mark
        x: 16
        y: 16
        name: "checkmark.circle.fill"
        color: goodTitle.value
        pointSize: 15
    }

    Column {
        id: texts
        anchors.left: mark.right
        anchors.leftMargin: 10
        anchors.right: close.left
        anchors.rightMargin: 8
        y: 14
        spacing: 2

        LFText {
            objectName: "cleanupNoticeTitle"
            width: parent.width
            text: toast.title
            size: 13.5
            weight: Font.DemiBold
            color: goodTitle.value
            wrapMode: Text.WordWrap
        }
        LFText {
            objectName: "cleanupNoticeDetail"
            width: parent.width
            visible: text.length > 0
            // Narrow, each figure takes a line of its own rather than breaking mid-phrase.
            text: toast.width < 300 ? toast.detail.split(" \u00B7 ").join("\n") : toast.detail
            size: 12
            color: goodDetail.value
            wrapMode: Text.WordWrap
        }
    }

    T.AbstractButton {
        id: close
        objectName: "cleanupNoticeCloseButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        width: 18
        height: 18
        Accessible.name: "Close"
        hoverEnabled: true
        contentItem: LFSymbol {
            name: "xmark"
            color: goodDetail.value
            pointSize: 8.5
            weight: Font.Bold
        }
        onClicked: {
            if (toast.shown)
                toast.storageStatus.dismissCleanupNotice()
        }
    }
}
