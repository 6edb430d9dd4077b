import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI

// One notice: the folder, a title and a detail of at most two lines each, an optional quiet
// button and an optional prominent one, and an optional close control at the top corner. It
// only says what was pressed.
Item {
    id: banner

    property string title
    property string detail
    // Empty: no such button.
    property string actionTitle
    property string quietTitle
    property bool hasClose: false
    // The folder drawing's colour and mark, and the green look of good news.
    property string folder: "graphite"
    property string mark: "lock"
    property bool good: false

    signal actionPressed()
    signal quietPressed()
    signal closePressed()

    // Takes the texts of a NoticeBannerModel.
    function show(notice) {
        title = notice.title
        detail = notice.detail
        actionTitle = notice.actionTitle
        quietTitle = notice.quietTitle
        hasClose = notice.hasClose
        folder = notice.folder
        mark = notice.mark
        good = notice.good
    }

    height: 84
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    LFColor {
        id: edge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }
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
        id: closeColor
        light: "#9A9AA0"
        dark: "#6E6E74"
    }

    // The card takes the pointer: nothing of the page under it is pressed through it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
    }

    LFShadow {
        anchors.fill: card
        cornerRadius: card.radius
        radius: 14
        offsetY: 8
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 18
        color: banner.good ? goodCard.value : LFTheme.lfCard
        border.width: 1
        border.color: edge.value
    }

    Item {
        id: folderColumn
        x: 16
        width: 96
        height: parent.height

        NoticeFolder {
            objectName: "noticeFolder"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -6
            width: 72
            height: 69
            color: banner.folder
            mark: banner.mark
        }
    }

    Column {
        id: texts
        anchors.left: folderColumn.right
        anchors.leftMargin: 18
        anchors.right: buttons.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        LFText {
            objectName: "noticeTitle"
            width: parent.width
            text: banner.title
            size: 15
            weight: Font.DemiBold
            color: banner.good ? goodTitle.value : LFTheme.lfPrimaryText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        LFText {
            objectName: "noticeDetail"
            width: parent.width
            text: banner.detail
            size: 12.5
            color: banner.good ? goodDetail.value : LFTheme.lfSecondaryText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 26
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18

        T.AbstractButton {
            id: quiet
            objectName: "noticeQuietButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: banner.quietTitle.length > 0
            text: banner.quietTitle
            implicitWidth: quietText.implicitWidth
            implicitHeight: quietText.implicitHeight
            Accessible.name: text
            contentItem: LFText {
                id: quietText
                text: quiet.text
                size: 12.5
                color: LFTheme.lfSecondaryText
            }
            onClicked: banner.quietPressed()
        }
        LFPrimaryButton {
            objectName: "noticeActionButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: banner.actionTitle.length > 0
            text: banner.actionTitle
            onClicked: banner.actionPressed()
        }
    }

    T.AbstractButton {
        objectName: "noticeCloseButton"
        visible: banner.hasClose
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        width: 18
        height: 18
        Accessible.name: "Close"
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "Hide until Corvane opens again"
        contentItem: LFSymbol {
            name: "xmark"
            color: closeColor.value
            pointSize: 8.5
            weight: Font.Bold
        }
        onClicked: banner.closePressed()
    }
}
