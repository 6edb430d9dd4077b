pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.TuneUp

// The Tune-up start page: on the left the gauge folder, the title and the pitch; on the right
// the card of the four groups of fixes and the run bar; the footer line at the bottom. Given
// more height than it needs, it shares the rest between the spaces above and below its hero
// row. Everything it says comes from the page model; every action goes to it.
Item {
    id: root

    required property TuneUpPageModel pageModel
    // The group whose fixes are unfolded, empty for none; kept by the page frame.
    property string openGroup: ""
    property bool reduceMotion: LFMotion.reduceMotion

    // A tap on a group's row: open it, or close it when it is the open one.
    signal openGroupRequested(string group)

    readonly property real naturalHeight: 44 + 22 + heroRow.height + 22 + 56
    readonly property real flexibleSpace: 22 + Math.max(0, height - naturalHeight) / 2

    implicitHeight: naturalHeight

    LFColor { id: pitchInk; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: footerInk; light: "#8A8A90"; dark: "#7C7C82" }

    Row {
        id: heroRow
        objectName: "tuneUpHeroRow"
        y: 44 + root.flexibleSpace
        width: root.width
        height: Math.max(hero.height, side.height)
        spacing: 40

        Column {
            id: hero
            objectName: "tuneUpHero"
            y: (heroRow.height - height) / 2
            width: 310
            spacing: 18

            RestartsWithMotion {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 260
                height: 230
                artwork: Component {
                    GaugeFolder {
                        objectName: "startGauge"
                        phase: GaugeFolder.Idle
                        tag: root.pageModel.idleTag
                    }
                }
            }
            // One text of three runs: "small things" in the display face's stand-in.
            Text {
                objectName: "tuneUpTitle"
                width: hero.width
                textFormat: Text.RichText
                text: "Smooth out the <span style=\"font-family:'" + LFTheme.serifFamily
                      + "'; font-style:italic; font-weight:normal; font-size:32px\">small things</span>."
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: LFTheme.lfPrimaryText
                font.pixelSize: 26
                font.weight: Font.DemiBold
                font.letterSpacing: -0.5
                readonly property string accessibleName: "Smooth out the small things."
                Accessible.role: Accessible.Heading
                Accessible.name: accessibleName
            }
            LFText {
                objectName: "tuneUpPitch"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300
                text: "Real macOS fixes for stuck menus, wrong \u201COpen With\u201D apps, blank previews and slow search. None of your files are touched."
                size: 13
                lineHeight: 1 + 3 / 16
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: pitchInk.value
            }
        }

        Column {
            id: side
            objectName: "tuneUpSide"
            y: (heroRow.height - height) / 2
            width: Math.max(0, heroRow.width - hero.width - heroRow.spacing)

            TuneUpCard {
                objectName: "tuneUpGroupsCard"
                width: side.width
                verticalPadding: 4

                Repeater {
                    model: root.pageModel.groups
                    delegate: TuneUpGroupEntry {
                        id: entry
                        objectName: "group-" + entry.key
                        width: parent ? parent.width : 0
                        pageModel: root.pageModel
                        isOpen: root.openGroup === entry.key
                        reduceMotion: root.reduceMotion
                        onOpenToggled: root.openGroupRequested(entry.key)
                    }
                }
            }
            Item {
                width: 1
                height: 16
            }
            // The run bar: what is ticked and how long it takes, and the button that runs it.
            Item {
                objectName: "tuneUpRunBar"
                width: side.width
                height: Math.max(summaryColumn.implicitHeight, runButton.implicitHeight)

                Column {
                    id: summaryColumn
                    anchors.left: parent.left
                    anchors.right: runButton.left
                    anchors.rightMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    LFText {
                        objectName: "runSummary"
                        color: LFTheme.lfPrimaryText
                        width: parent.width
                        text: root.pageModel.summary
                        size: 14
                        weight: Font.DemiBold
                        wrapMode: Text.WordWrap
                    }
                    LFText {
                        objectName: "runSummaryDetail"
                        width: parent.width
                        text: root.pageModel.summaryDetail
                        size: 12
                        color: LFTheme.lfSecondaryText
                        wrapMode: Text.WordWrap
                    }
                }
                LFPrimaryButton {
                    id: runButton
                    objectName: "runButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.pageModel.runTitle
                    enabled: root.pageModel.canStartRun
                    opacity: enabled ? 1 : 0.5
                    onClicked: root.pageModel.run()
                }
            }
        }
    }

    LFText {
        objectName: "tuneUpFooter"
        y: root.height - 56 + (56 - height) / 2
        width: root.width
        text: "Glitches \u00B7 Opening things \u00B7 Search \u00B7 Network \u00B7 Disk \u00B7 Memory"
        size: 12
        family: LFTheme.monoFamily
        horizontalAlignment: Text.AlignHCenter
        color: footerInk.value
    }
}
