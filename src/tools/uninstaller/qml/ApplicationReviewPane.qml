pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.Uninstaller

// Everything removing one application would take away, with a tick per place: how big the app
// really is, which places are safe to remove and why the others are held back, then the quit
// and remove step. It holds no state; the ticks change through the view model. The page puts
// it on its card.
Item {
    id: root

    required property AppUninstallerViewModel viewModel
    required property ApplicationRemoveConfirmation confirmation

    ApplicationReview {
        id: review
        objectName: "applicationReview"
        viewModel: root.viewModel
    }

    ColumnLayout {
        x: 28
        y: 26
        width: root.width - 56
        height: root.height - 52
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 18

            Image {
                objectName: "reviewAppIcon"
                Layout.preferredWidth: 72
                Layout.preferredHeight: 72
                Layout.alignment: Qt.AlignVCenter
                smooth: true
                mipmap: true
                source: review.bundlePath.length > 0
                        ? HoppingAppsIcons.icons([Qt.url("file://" + review.bundlePath)])[0] : ""
            }
            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 3

                Text {
                    objectName: "reviewName"
                    width: parent.width
                    text: review.applicationName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: LFTheme.lfPrimaryText
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.4
                }
                // Two lines where one cannot hold the version and the count; past that, the tooltip.
                Text {
                    id: reviewInfoLine
                    objectName: "reviewInfoLine"
                    width: parent.width
                    text: review.infoLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2

                    HoverHandler { id: reviewInfoHover }
                    Controls.ToolTip.visible: reviewInfoLine.truncated && reviewInfoHover.hovered
                    Controls.ToolTip.text: reviewInfoLine.text
                    color: LFTheme.lfSecondaryText
                    font.pixelSize: 12
                }
            }
            Item {
                id: total

                Layout.alignment: Qt.AlignVCenter
                implicitWidth: figures.implicitWidth
                implicitHeight: figures.implicitHeight

                Column {
                    id: figures

                    anchors.right: parent.right
                    spacing: 2

                    LFCaption {
                        anchors.right: parent.right
                        text: "TOTAL"
                    }
                    Text {
                        objectName: "reviewTotal"
                        anchors.right: parent.right
                        text: review.totalText
                        textFormat: Text.PlainText
                        color: LFTheme.lfPrimaryText
                        font.family: LFTheme.monoFamily
                        font.pixelSize: 30
                        font.weight: Font.Medium
                        font.letterSpacing: -1
                    }
                }

                // Hangs from the figure's top corner.
                LFStickyNote {
                    objectName: "reviewStickyNote"
                    anchors.right: parent.right
                    y: -66
                    z: 1
                    visible: review.stickyNote.length > 0
                    text: review.stickyNote
                    tone: "yellow"
                    tilt: 6
                    hasPaperclip: false
                    noteWidth: 108
                }
            }
        }

        ApplicationReviewSizeBar {
            objectName: "reviewSizeBar"
            Layout.fillWidth: true
            Layout.topMargin: 22
            Layout.preferredHeight: 10
            review: review
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 22

            LFCaption {
                text: "WHAT GETS REMOVED"
            }
            Item {
                Layout.fillWidth: true
            }
            T.AbstractButton {
                id: recommend
                objectName: "selectRecommendedButton"
                text: "Select recommended"
                hoverEnabled: true
                implicitWidth: contentItem.implicitWidth
                implicitHeight: contentItem.implicitHeight
                Accessible.name: text
                contentItem: Text {
                    text: recommend.text
                    textFormat: Text.PlainText
                    color: LFTheme.lfLink
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    opacity: recommend.hovered ? 0.8 : 1
                }
                onClicked: root.viewModel.selectRecommendedItems()
            }
        }

        Flickable {
            id: list
            objectName: "reviewList"

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 6
            contentHeight: rows.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Controls.ScrollBar.vertical: LFScrollBar {
                id: reviewBar
            }

            Column {
                id: rows
                objectName: "reviewRows"

                // The rows end before the scroll bar.
                width: list.width - reviewBar.room

                Repeater {
                    model: review.rows

                    ApplicationReviewRow {
                        width: rows.width
                        onToggled: (identifier) => root.viewModel.toggleItem(identifier)
                    }
                }
            }
        }

        Row {
            objectName: "reviewAdvisoryLine"
            Layout.topMargin: 10
            visible: review.advisoryLine.length > 0
            spacing: 5

            LFSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "info.circle"
                pointSize: 12
                color: LFTheme.lfSecondaryText
            }
            Text {
                objectName: "reviewAdvisoryText"
                anchors.verticalCenter: parent.verticalCenter
                text: review.advisoryLine
                textFormat: Text.PlainText
                color: LFTheme.lfSecondaryText
                font.pixelSize: 12
            }
        }

        ApplicationReviewActionBar {
            objectName: "reviewActionBar"
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.preferredHeight: implicitHeight
            review: review
            viewModel: root.viewModel
            confirmation: root.confirmation
        }
    }
}
