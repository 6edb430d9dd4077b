pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import Corvane.UI
import Corvane.Tools.Uninstaller

// What App Uninstaller shows while an application's items are moved to the Trash or deleted:
// the bytes gone so far, a bar by bytes, and each item with its state. It draws the picture's
// progress and holds nothing of its own.
Item {
    id: root

    required property ApplicationRemovalPicture picture

    LFColor {
        id: trackColor
        light: "#EFEFEB"
        dark: "#26262A"
    }
    LFColor {
        id: dividerTwin
        light: "#F0F0EC"
        dark: "#26262A"
    }
    LFColor {
        id: doneInkTwin
        light: "#0F5A36"
        dark: "#74BB97"
    }
    LFColor {
        id: doneFillTwin
        light: "#DDF1E6"
        dark: "#20372D"
    }

    Column {
        id: column

        x: 28
        y: 26
        width: root.width - 56
        height: root.height - 52
        spacing: 0

        Item {
            id: header

            width: parent.width
            height: Math.max(58, titles.implicitHeight, figures.implicitHeight)

            Image {
                id: headerIcon
                objectName: "removingAppIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: 58
                height: 58
                opacity: 0.85
                smooth: true
                mipmap: true
                source: root.picture.bundlePath.length > 0
                        ? HoppingAppsIcons.icons([Qt.url("file://" + root.picture.bundlePath)])[0] : ""
            }
            Column {
                id: titles

                anchors.left: headerIcon.right
                anchors.leftMargin: 16
                anchors.right: figures.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                // Two lines where one cannot hold the app's name; past that, the tooltip.
                Text {
                    id: removingTitle
                    objectName: "removingTitle"
                    width: parent.width
                    text: root.picture.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2

                    HoverHandler { id: removingTitleHover }
                    Controls.ToolTip.visible: removingTitle.truncated && removingTitleHover.hovered
                    Controls.ToolTip.text: removingTitle.text
                    color: LFTheme.lfPrimaryText
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.4
                }
                Text {
                    width: parent.width
                    text: "Related data first, the app last, so it keeps working if anything stops."
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: LFTheme.lfSecondaryText
                    font.pointSize: LFToolPage.pointSize(12.5)
                }
            }
            Column {
                id: figures

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1

                Text {
                    objectName: "removingBytes"
                    anchors.right: parent.right
                    text: root.picture.bytesText
                    textFormat: Text.PlainText
                    color: LFTheme.lfPrimaryText
                    font.family: LFTheme.monoFamily
                    font.pixelSize: 24
                    font.weight: Font.Medium
                    font.letterSpacing: -0.8
                }
                Row {
                    anchors.right: parent.right

                    Text {
                        objectName: "removingBytesVerb"
                        anchors.baseline: soFar.baseline
                        text: root.picture.bytesVerb
                        textFormat: Text.PlainText
                        color: LFTheme.lfSecondaryText
                        font.pixelSize: 12
                    }
                    Text {
                        id: soFar
                        text: "so far"
                        textFormat: Text.PlainText
                        color: LFTheme.lfPrimaryText
                        font.family: LFTheme.serifFamily
                        font.italic: true
                        font.pixelSize: 15
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: 28

            Rectangle {
                objectName: "removingBarTrack"
                y: 20
                width: parent.width
                height: 8
                radius: 4
                color: trackColor.value

                Rectangle {
                    objectName: "removingBarFill"
                    height: 8
                    radius: 4
                    width: Math.max(8, parent.width * root.picture.progressFraction)
                    color: root.picture.permanently ? "#B3261E" : LFTheme.lfInk

                    Behavior on width {
                        SpringAnimation {
                            spring: LFMotion.lfSpring.spring
                            damping: LFMotion.lfSpring.damping
                            epsilon: 0.25
                        }
                    }
                }
            }
        }

        LFCaption {
            objectName: "removingCaption"
            topPadding: 22
            text: root.picture.countCaption
        }

        Flickable {
            id: list

            width: parent.width
            height: Math.max(0, column.height - header.height - 28 - 22 - 16 - 6 - footnote.height - 14)
            y: 6
            contentHeight: rows.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Controls.ScrollBar.vertical: LFScrollBar {
                id: removingBar
            }

            Column {
                id: rows

                // The rows end before the scroll bar.
                width: list.width - removingBar.room
                topPadding: 6

                Repeater {
                    model: root.picture.rows

                    ApplicationRemovalRow {
                        width: rows.width
                        dividerColor: dividerTwin.value
                        doneInk: doneInkTwin.value
                        doneFill: doneFillTwin.value
                        markFill: trackColor.value
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: 14

            Rectangle {
                width: parent.width
                height: 1
                color: LFTheme.lfLine
            }
        }

        Text {
            id: footnote
            objectName: "removingFootnote"
            width: parent.width
            text: root.picture.footnote
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: LFTheme.lfSecondaryText
            font.pixelSize: 12
        }
    }
}
