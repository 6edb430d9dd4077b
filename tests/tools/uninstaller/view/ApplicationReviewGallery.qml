pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Uninstaller

// The review pane, the removal spinner and the receipt footer for the offscreen test and for
// looking at them, each on its card, over the view model, dialog and receipt the test hands in.
// "review", "spinner", "footer" or "rows" (two rows by hand: one held back, one to review).
Window {
    id: gallery

    required property AppUninstallerViewModel viewModel
    required property ApplicationRemoveConfirmation confirmation
    required property RemovalReceiptModel receipt
    property string state: "review"
    property real footerWidth: 520
    property real paneHeight: 740
    property string lastToggled: ""

    width: 760
    height: 820
    visible: true
    title: "Application review"
    color: LFTheme.lfWindow

    Component {
        id: review

        LFCardSurface {
            cornerRadius: 22

            ApplicationReviewPane {
                objectName: "reviewPane"
                width: 680
                height: gallery.paneHeight
                viewModel: gallery.viewModel
                confirmation: gallery.confirmation
            }
        }
    }

    Component {
        id: spinner

        LFCardSurface {
            cornerRadius: 22

            Item {
                width: 680
                height: 740

                RemovalSpinnerPanel {
                    objectName: "spinnerPanel"
                    anchors.centerIn: parent
                    receipt: gallery.receipt
                }
            }
        }
    }

    Component {
        id: footer

        Item {
            width: 680
            height: 740

            RemovalReceiptFooter {
                objectName: "receiptFooter"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 40
                width: gallery.footerWidth
                receipt: gallery.receipt
            }
        }
    }

    Component {
        id: rows

        Column {
            width: 680

            Repeater {
                model: ListModel {
                    ListElement {
                        identifier: "held"
                        categoryName: "Application Scripts"
                        path: "~/Library/Application Scripts/com.example.viewer"
                        sizeText: "10 bytes"
                        ticked: false
                        selectable: false
                        badgeTitle: "Blocked"
                        badgeSymbol: "lock.fill"
                        badgeTone: 1
                        evidenceText: "Exact signed identifier"
                        folderKind: "library"
                        iconPath: ""
                    }
                    ListElement {
                        identifier: "review"
                        categoryName: "Cache"
                        path: "~/Library/Caches/com.example.viewer"
                        sizeText: "9 KB"
                        ticked: false
                        selectable: true
                        badgeTitle: "Review"
                        badgeSymbol: "eye"
                        badgeTone: 1
                        evidenceText: "Needs review"
                        folderKind: "downloads"
                        iconPath: ""
                    }
                }

                ApplicationReviewRow {
                    width: 680
                    onToggled: (identifier) => gallery.lastToggled = identifier
                }
            }
        }
    }

    LFRemovePresenter {
        anchors.fill: parent
        presentation: gallery.confirmation.presentation

        ComponentInstance {
            x: 40
            y: 40
            width: 680
            height: 740
            component: gallery.state === "spinner" ? spinner : gallery.state === "footer" ? footer
                       : gallery.state === "rows" ? rows : review
        }
    }
}
