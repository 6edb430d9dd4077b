import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Corvane.UI

// The preview window: the one file LumenfoldQuickLookController was last asked to show, as a
// picture, as the start of its text, or as its drawn icon with its name and size. Escape or
// Space closes it. It reads nothing itself: the controller hands it what the file holds.
Window {
    id: root

    readonly property LumenfoldQuickLookController controller: LumenfoldQuickLookController
    readonly property bool ready: !controller.isLoading

    width: 720
    height: 540
    minimumWidth: 360
    minimumHeight: 280
    title: controller.name
    color: LFTheme.lfWindow
    flags: Qt.Dialog

    Item {
        id: keys
        objectName: "previewKeys"
        anchors.fill: parent
        focus: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Escape || event.key === Qt.Key_Space) {
                root.controller.close()
                event.accepted = true
            }
        }
    }
    onActiveChanged: {
        if (active)
            keys.forceActiveFocus()
    }

    LFImageView {
        objectName: "previewPicture"
        anchors.fill: parent
        anchors.margins: 16
        visible: root.ready && root.controller.kind === "picture"
        image: root.controller.picture
    }

    Rectangle {
        objectName: "previewText"
        anchors.fill: parent
        anchors.margins: 16
        visible: root.ready && root.controller.kind === "text"
        radius: 10
        color: LFTheme.lfCard
        border.width: 1
        border.color: LFTheme.lfHairline

        Flickable {
            id: textScroll
            anchors.fill: parent
            anchors.margins: 14
            clip: true
            contentWidth: width
            contentHeight: textBody.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: LFScrollBar {
                id: textBar
            }

            Text {
                id: textBody
                objectName: "previewTextBody"
                // The lines end before the scroll bar.
                width: textScroll.width - textBar.room
                text: root.controller.kind === "text" ? root.controller.text : ""
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                font.family: LFTheme.monoFamily
                font.pixelSize: 12
                color: LFTheme.lfPrimaryText
            }
        }
    }

    Column {
        objectName: "previewFile"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        visible: root.ready && root.controller.kind === "file"
        spacing: 8

        LFFileIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 97
            height: 120
            fileExtension: root.controller.fileExtension
        }
        Item {
            width: 1
            height: 6
        }
        Text {
            objectName: "previewFileName"
            width: parent.width
            text: root.controller.name
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
        }
        LFText {
            objectName: "previewFileSize"
            width: parent.width
            visible: text.length > 0
            text: root.controller.sizeText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            family: LFTheme.monoFamily
            size: 12.5
            color: LFTheme.lfSecondaryText
        }
        LFText {
            objectName: "previewFileProblem"
            width: parent.width
            visible: text.length > 0
            text: root.controller.problem
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            size: 12.5
            color: LFTheme.lfSecondaryText
        }
    }
}
