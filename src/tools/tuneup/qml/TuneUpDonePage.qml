pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.TuneUp

// The Tune-up page once a run has ended: the finished gauge over a ripple when something was
// done, the verdict in large italic type, the summary, up to three before/after cards, the
// list of the run's fixes with "Run now" for those that did not finish well, a sticky note
// for the fixes whose effect shows later, and "Done", which returns to the start page.
Item {
    id: root

    required property TuneUpPageModel pageModel
    property bool reduceMotion: LFMotion.reduceMotion
    // The height the page should fit in, 0 for no limit. The gauge takes what the rest leaves,
    // at most its 250 points, so that "Done" is on screen at the window's default size whatever
    // the number of fixes; with less than 90 points left it is not drawn at all.
    property real fitHeight: 0
    readonly property real gaugeRoom: fitHeight > 0 ? Math.min(250, fitHeight - rest.implicitHeight) : 250

    readonly property int cardCount: pageModel.beforeAfterCount

    implicitHeight: column.implicitHeight

    LFColor { id: summaryInk; light: "#4A4A50"; dark: "#C4C4C8" }

    Column {
        id: column
        width: root.width

        Item {
            objectName: "doneGaugeBox"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            height: root.gaugeRoom >= 90 ? root.gaugeRoom : 0
            visible: height > 0

            // Behind the gauge and as large as it likes; never with motion reduced.
            ComponentInstance {
                objectName: "doneRipple"
                anchors.centerIn: parent
                width: 400
                height: 400
                component: !root.reduceMotion && root.pageModel.hasDoneFix ? ripple : null
            }
            RestartsWithMotion {
                anchors.fill: parent
                artwork: Component {
                    GaugeFolder {
                        objectName: "doneGauge"
                        phase: GaugeFolder.Done
                        note: root.pageModel.doneNote
                        needsAttention: root.pageModel.needsAttention
                    }
                }
            }
        }

        // Everything under the gauge, in one column, so the gauge can take what is left.
        Column {
            id: rest
            width: column.width

            Item { width: 1; height: 8 }
            Text {
                objectName: "doneHeadline"
                width: column.width
                horizontalAlignment: Text.AlignHCenter
                text: root.pageModel.doneHeadline
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: LFTheme.serifFamily
                font.italic: true
                font.pixelSize: 60
                color: LFTheme.lfPrimaryText
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Item { width: 1; height: 10 }
            LFText {
                objectName: "doneSummary"
                width: column.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.pageModel.doneSummary
                size: 14
                color: summaryInk.value
            }

            Item { width: 1; height: 20; visible: root.cardCount > 0 }
            Row {
                id: cards
                objectName: "doneCards"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.cardCount > 0
                width: Math.min(root.cardCount === 1 ? 340 : 680, column.width)
                spacing: 14

                Repeater {
                    id: cardRepeater
                    model: root.pageModel.beforeAfter

                    delegate: TuneUpBeforeAfterCard {
                        objectName: "beforeAfter-" + key
                        width: root.cardCount > 0 ? (cards.width - cards.spacing * (root.cardCount - 1)) / root.cardCount : 0
                    }
                }
            }

            Item { width: 1; height: root.cardCount > 0 ? 14 : 22 }
            Item {
                objectName: "doneListBox"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(680, column.width)
                height: list.implicitHeight
                z: 1

                TuneUpFixList {
                    id: list
                    objectName: "doneList"
                    width: parent.width
                    height: implicitHeight
                    pageModel: root.pageModel
                    rows: root.pageModel.doneRows
                }
                // Over the list's top trailing corner; clicks pass through it.
                LFStickyNote {
                    objectName: "doneStickyNote"
                    visible: root.pageModel.doneStickyNote.length > 0
                    enabled: false
                    x: parent.width - width + 138
                    y: root.cardCount > 0 ? 28 : -50
                    text: root.pageModel.doneStickyNote
                    tone: "yellow"
                    tilt: 5
                    hasPaperclip: false
                    noteWidth: 150
                }
            }

            Item { width: 1; height: 22 }
            LFPrimaryButton {
                objectName: "doneButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Done"
                // Not while a fix runs again.
                enabled: root.pageModel.canFinish
                opacity: (root.pageModel.canFinish) ? 1 : 0.45
                onClicked: root.pageModel.backToStart()
            }
        }
    }

    Component {
        id: ripple

        Ripple {
            color: "amber"
        }
    }
}
