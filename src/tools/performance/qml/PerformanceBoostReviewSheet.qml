pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane.UI
import Corvane.Tools.Performance

// The review of the boost plan, as a sheet over the Performance page while the page model says
// so: every app of the snapshot with its quit tick, the note about unsaved work, and the way to
// the verified cleanup or to the boost. Nothing is quit until "Boost My Mac".
Popup {
    id: root

    required property PerformanceBoostPageModel page

    objectName: "boostReviewSheet"
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    // Each opening starts on the sheet itself, not on the control that had the focus when it last
    // closed, so no key presses a control the keyboard has not shown.
    onOpened: contentItem.forceActiveFocus()
    anchors.centerIn: Overlay.overlay
    width: 620
    padding: 26

    function follow() {
        if (root.page.showsBoostReview)
            root.open()
        else
            root.close()
    }

    Component.onCompleted: follow()
    Connections {
        target: root.page
        function onShowsBoostReviewChanged() {
            root.follow()
        }
    }
    // Escape closes the sheet the system's way: the page hears of it.
    onClosed: root.page.closeReview()

    background: Rectangle {
        color: LFTheme.lfWindow
        radius: 12
    }

    contentItem: ColumnLayout {
        spacing: 20

        RowLayout {
            objectName: "reviewHeader"
            Layout.fillWidth: true

            Column {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    width: parent.width
                    text: "Ready to boost performance"
                    textFormat: Text.PlainText
                    font.pixelSize: LFTheme.fontTitle2
                    font.weight: Font.Bold
                    color: LFTheme.lfPrimaryText
                }
                Text {
                    width: parent.width
                    text: "Review exactly what Corvane will change."
                    textFormat: Text.PlainText
                    font.pixelSize: LFTheme.fontBody
                    color: LFTheme.lfSecondaryText
                }
            }
            LFSecondaryButton {
                objectName: "cancelButton"
                text: "Cancel"
                onClicked: root.page.closeReview()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: LFTheme.lfLine
        }
        Row {
            spacing: 6

            LFSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark.circle.fill"
                pointSize: LFTheme.fontBody
                color: LFTheme.lfGreen
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Quit selected applications"
                textFormat: Text.PlainText
                font.pixelSize: LFTheme.fontBody
                font.weight: Font.DemiBold
                color: LFTheme.lfGreen
            }
        }
        Flickable {
            id: list
            objectName: "reviewList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(rows.implicitHeight, 260)
            Layout.minimumHeight: Layout.preferredHeight
            visible: root.page.hasSnapshot
            contentWidth: width
            contentHeight: rows.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {
                policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            Column {
                id: rows
                width: list.width - 14
                spacing: 0

                Repeater {
                    model: root.page.applicationRows

                    delegate: Column {
                        id: reviewRow
                        required property int processIdentifier
                        required property string name
                        required property string reviewDetail
                        required property bool isSelected
                        objectName: "reviewRow"
                        width: rows.width

                        Item {
                            width: parent.width
                            height: Math.max(select.implicitHeight, detail.implicitHeight) + 16

                            PerformanceSelectBox {
                                id: select
                                objectName: "reviewCheckbox"
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                selected: reviewRow.isSelected
                                title: reviewRow.name
                                onToggleRequested: root.page.toggleSelection(reviewRow.processIdentifier)
                            }
                            Text {
                                id: detail
                                objectName: "reviewDetail"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: reviewRow.reviewDetail
                                textFormat: Text.PlainText
                                font.pixelSize: LFTheme.fontCaption
                                color: LFTheme.lfSecondaryText
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: 1
                            color: LFTheme.lfLine
                        }
                    }
                }
            }
        }
        RowLayout {
            objectName: "reviewNote"
            Layout.fillWidth: true
            spacing: 9

            LFSymbol {
                name: "hand.raised.fill"
                pointSize: LFTheme.fontCaption
                color: LFTheme.lfSecondaryText
            }
            Text {
                Layout.fillWidth: true
                text: "Corvane will request a normal quit. Unsaved work remains each app\u2019s responsibility, so save first."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: LFTheme.fontCaption
                color: LFTheme.lfSecondaryText
            }
        }
        RowLayout {
            objectName: "reviewFooter"
            Layout.fillWidth: true

            LFSecondaryButton {
                objectName: "reviewVerifiedCleanupButton"
                text: "Review Verified Cleanup"
                onClicked: root.page.reviewVerifiedCleanup()
            }
            Item {
                Layout.fillWidth: true
            }
            LFPrimaryButton {
                objectName: "boostMyMacButton"
                text: "Boost My Mac"
                systemImage: "bolt.fill"
                enabled: root.page.canBoost
                opacity: enabled ? 1 : 0.45
                onClicked: root.page.boostMyMac()
            }
        }
    }
}
