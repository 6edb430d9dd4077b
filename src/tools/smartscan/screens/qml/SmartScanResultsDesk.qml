pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Corvane.UI
import Corvane.Tools.Junk
import Corvane.Tools.SmartScan

// The review screen of Smart Scan: the header, what was found and how much of it is ticked,
// the ticked share with its legend, the places not inspected, the folder list beside the
// focused folder, the checkups and the clean bar; an opened finding floats over it all.
// Ticks go through the desk's model to the view model, and the desk is drawn again from the
// plan it publishes. The view state (focus, opened finding) lives in the model and starts
// empty with each desk.
//
// The slots below are filled by the desk's other parts. Each slot's instance is sized to its
// place and, when it declares `property Item desk`, is handed this desk (its `model` is the
// SmartScanDeskModel).
Item {
    id: root

    required property SmartScanViewModel viewModel
    // The window's TuneUpModel, when there is one.
    property QtObject tuneUp: null
    // The page's insets around the desk's content; the opened finding's layer covers them too.
    property real paddingTop: 26
    property real paddingLeading: 40
    property real paddingBottom: 0
    property real paddingTrailing: 40

    // The focused folder's pane, right of the folder list.
    property Component folderPane: null
    // The tune-up explanation, on the card the right side shows while no folder is focused.
    property Component tuneUpPane: null
    // The tune-up folder's row at the end of "Rebuilds itself".
    property Component tuneUpRow: null
    // The row of checkups, shown only when the report has some.
    property Component checkups: null
    // What the clean bar holds; it reads `model.tickedFolderCount`.
    property Component cleanBar: null
    // The opened finding's panel, centred over the blurred desk.
    property Component findingPanel: null

    readonly property SmartScanDeskModel model: deskModel
    readonly property bool isFindingOpen: deskModel.hasOpenedFinding

    // The header's "Start over".
    signal scanAgain()
    // The clean bar's clean, and its quick fixes when only those are chosen.
    signal clean()
    signal runFixes()
    // Another tool, by its route.
    signal openTool(string route)

    function handTo(made) {
        if ("desk" in made)
            made.desk = root
    }

    // One entry of the ticked-share legend: its dot, label and amount.
    component LegendItem: Row {
        property string name
        property string label
        property color dot
        property string amount
        property color labelColor: "gray"

        spacing: 7

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: parent.dot
        }
        Text {
            text: parent.label
            textFormat: Text.PlainText
            color: parent.labelColor
            font.pixelSize: 12
        }
        Text {
            objectName: "deskLegendAmount_" + parent.name
            text: parent.amount
            textFormat: Text.PlainText
            color: LFTheme.lfPrimaryText
            font.family: LFTheme.monoFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }

    SmartScanDeskModel {
        id: deskModel
        viewModel: root.viewModel
        tuneUp: root.tuneUp
    }

    LFColor { id: tickGreen; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: barGrey; light: "#D7D7D2"; dark: "#36363B" }
    LFColor { id: notTickedDot; light: "#C4C4BE"; dark: "#45454B" }
    LFColor { id: legendLabel; light: "#55555A"; dark: "#B4B4BA" }

    Item {
        id: deskArea
        objectName: "deskArea"
        anchors.fill: parent
        enabled: !root.isFindingOpen
        Accessible.ignored: root.isFindingOpen

        property real blurRadius: root.isFindingOpen ? 10 : 0
        Behavior on blurRadius { NumberAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic } }
        // The software renderer has no shader effects; there the desk stays sharp.
        layer.enabled: blurRadius > 0 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: GaussianBlur {
            radius: deskArea.blurRadius
            samples: 21
            transparentBorder: true
        }

        Item {
            id: content
            x: root.paddingLeading
            y: root.paddingTop
            width: Math.max(0, root.width - root.paddingLeading - root.paddingTrailing)
            height: Math.max(0, root.height - root.paddingTop - root.paddingBottom)

            Column {
                id: top
                width: parent.width
                z: 1

                ToolHeader {
                    objectName: "deskHeader"
                    width: parent.width
                    title: "Smart Scan"
                    subtitle: deskModel.subtitle
                    trailing: Component {
                        LFStartOverButton {
                            objectName: "deskStartOver"
                            tickedCount: 0
                            onStartOver: root.scanAgain()
                        }
                    }
                }

                Item { width: 1; height: 20 }

                // The found block; the sticky note hangs off its top-trailing corner.
                Item {
                    id: summary
                    z: 1
                    width: found.implicitWidth
                    height: found.implicitHeight

                    Column {
                        id: found
                        objectName: "deskFound"
                        spacing: 4

                        LFCaption {
                            text: "Found"
                        }
                        Item {
                            id: foundLine
                            readonly property real ascent: Math.max(total.baselineOffset, sentence.baselineOffset)
                            width: total.implicitWidth + 12 + sentence.implicitWidth
                            height: Math.max(total.y + total.implicitHeight, sentence.y + sentence.implicitHeight)

                            JunkSizeText {
                                id: total
                                objectName: "deskTotal"
                                y: foundLine.ascent - baselineOffset
                                width: implicitWidth
                                height: implicitHeight
                                bytes: deskModel.totalBytes
                                color: LFTheme.lfPrimaryText
                            }
                            Text {
                                id: sentence
                                objectName: "deskSummarySentence"
                                x: total.implicitWidth + 12
                                y: foundLine.ascent - baselineOffset
                                textFormat: Text.RichText
                                color: LFTheme.lfSecondaryText
                                font.pointSize: LFToolPage.pointSize(13.5)
                                readonly property string plainText: deskModel.tickedForYouText + " ticked for you"
                                    + (deskModel.quickFixCount > 0 ? ", plus " + deskModel.quickFixText : "")
                                    + ". The rest is yours to pick."
                                Accessible.name: plainText
                                text: "<span style=\"font-family:'" + LFTheme.monoFamily + "'; font-size:14px; "
                                    + "font-weight:600; color:" + LFTheme.lfPrimaryText + "\">"
                                    + deskModel.tickedForYouText + "</span> ticked for you"
                                    + (deskModel.quickFixCount > 0
                                       ? ", plus <span style=\"font-family:'" + LFTheme.serifFamily + "'; "
                                         + "font-size:19px; font-style:italic; color:" + LFTheme.lfPrimaryText
                                         + "\">" + deskModel.quickFixText + "</span>"
                                       : "")
                                    + ". The rest is yours to pick."
                            }
                        }
                    }

                    LFStickyNote {
                        objectName: "deskStickyNote"
                        visible: deskModel.hasStickyNote
                        // Past the sentence's end, so it covers none of it.
                        x: found.width + 12
                        y: -30
                        text: deskModel.stickyNoteText
                        tone: "lavender"
                        tilt: -4
                        hasPaperclip: true
                        noteWidth: 118
                        enabled: false
                    }
                }

                Item { width: 1; height: 14 }

                Column {
                    width: parent.width
                    spacing: 9

                    Item {
                        id: bar
                        objectName: "deskTickedBar"
                        width: parent.width
                        height: 9

                        Rectangle {
                            id: greenCapsule
                            objectName: "deskTickedCapsule"
                            height: parent.height
                            radius: height / 2
                            color: tickGreen.value
                            width: deskModel.tickedCapsuleWidth(bar.width, deskModel.tickedBytes,
                                                                deskModel.totalBytes)
                            visible: width > 0
                            Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
                        }
                        Rectangle {
                            objectName: "deskRestCapsule"
                            x: greenCapsule.width > 0 ? greenCapsule.width + 2 : 0
                            width: Math.max(0, bar.width - x)
                            height: parent.height
                            radius: height / 2
                            color: barGrey.value
                        }
                    }

                    Row {
                        objectName: "deskLegend"
                        spacing: 22

                        LegendItem {
                            name: "ticked"
                            label: "Ticked"
                            dot: tickGreen.value
                            amount: deskModel.tickedText
                            labelColor: legendLabel.value
                        }
                        LegendItem {
                            name: "notTicked"
                            label: "Not ticked"
                            dot: notTickedDot.value
                            amount: deskModel.notTickedText
                            labelColor: legendLabel.value
                        }
                    }
                }

                Item {
                    readonly property bool shows: deskModel.notInspectedText.length > 0
                    width: parent.width
                    height: shows ? 8 + notInspected.implicitHeight : 0
                    visible: shows

                    Row {
                        id: notInspected
                        objectName: "deskNotInspected"
                        y: 8
                        spacing: 5

                        LFSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "lock"
                            pointSize: 12
                            color: LFTheme.lfSecondaryText
                        }
                        Text {
                            objectName: "deskNotInspectedText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: deskModel.notInspectedText
                            textFormat: Text.PlainText
                            color: LFTheme.lfSecondaryText
                            font.pixelSize: 12
                        }
                    }
                }
            }

            Column {
                id: bottom
                anchors.bottom: parent.bottom
                width: parent.width
                // Summed here, not left to the column, which sums only when it is laid out: the
                // folder list above would be made first for the room the clean bar takes.
                height: checkupsPlace.height + cleanBarPlace.height

                Item {
                    id: checkupsPlace
                    readonly property bool shows: deskModel.showsCheckups && root.checkups !== null
                    width: parent.width
                    height: shows ? 12 + checkupsSlot.height : 0
                    visible: shows

                    ComponentInstance {
                        id: checkupsSlot
                        objectName: "deskCheckupsSlot"
                        y: 12
                        width: parent.width
                        height: implicitHeight
                        component: parent.shows ? root.checkups : null
                        prepare: root.handTo
                    }
                }

                Item {
                    id: cleanBarPlace
                    readonly property bool shows: root.cleanBar !== null
                    width: parent.width
                    height: shows ? 12 + 14 + cleanBarSlot.height + 20 : 0
                    visible: shows

                    LFColor { id: divider; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.08); dark: Qt.rgba(1, 1, 1, 0.08) }

                    Rectangle {
                        y: 12
                        width: parent.width
                        height: 1
                        color: divider.value
                    }
                    ComponentInstance {
                        id: cleanBarSlot
                        objectName: "deskCleanBarSlot"
                        y: 12 + 14
                        width: parent.width
                        height: implicitHeight
                        component: root.cleanBar
                        prepare: root.handTo
                    }
                }
            }

            Row {
                id: workspace
                objectName: "deskWorkspace"
                y: top.height + 16
                width: parent.width
                height: Math.max(0, bottom.y - y)
                spacing: 16

                LFCardSurface {
                    width: 360
                    height: parent.height
                    cornerRadius: 22

                    SmartScanFolderList {
                        id: folderList
                        objectName: "deskFolderList"
                        anchors.fill: parent
                        desk: deskModel
                        tuneUpRow: root.tuneUpRow
                        // In the card's margin beside the rows: places below the card are there.
                        ScrollBar.vertical: ScrollBar {
                            objectName: "deskFolderScrollBar"
                            parent: folderList.parent
                            x: parent.width - width - 1
                            y: 22
                            width: 7
                            height: parent.height - 44
                            policy: folderList.contentHeight > folderList.height ? ScrollBar.AlwaysOn
                                                                                  : ScrollBar.AlwaysOff
                        }
                    }
                }

                // One pane shows each folder focused in turn: making one per folder would build
                // all its rows again on every focus.
                Item {
                    id: rightSide
                    width: Math.max(0, parent.width - 360 - parent.spacing)
                    height: parent.height

                    ComponentInstance {
                        objectName: "deskFolderPaneSlot"
                        width: rightSide.width
                        height: rightSide.height
                        component: deskModel.isTuneUpFocused ? null : root.folderPane
                        // The pane follows the focused folder when it declares `property string folderId`.
                        prepare: made => {
                            root.handTo(made)
                            if ("folderId" in made)
                                made.folderId = Qt.binding(() => deskModel.focusedFolderId)
                        }
                    }

                    LFCardSurface {
                        objectName: "deskTuneUpPane"
                        visible: deskModel.isTuneUpFocused
                        anchors.fill: parent
                        cornerRadius: 22

                        ComponentInstance {
                            x: 22
                            y: 18
                            width: Math.max(0, rightSide.width - 44)
                            height: Math.max(0, rightSide.height - 36)
                            component: deskModel.isTuneUpFocused ? root.tuneUpPane : null
                            prepare: root.handTo
                        }
                    }
                }
            }
        }
    }

    // The opened finding, over the whole page.
    Item {
        id: openedLayer
        objectName: "deskOpenedLayer"
        anchors.fill: parent
        visible: opacity > 0
        opacity: root.isFindingOpen ? 1 : 0
        scale: root.isFindingOpen ? 1 : 0.97
        readonly property var spring: LFMotion.spring(0.45, 0.82)
        Behavior on opacity { SpringAnimation { spring: openedLayer.spring.spring; damping: openedLayer.spring.damping; epsilon: 0.005 } }
        Behavior on scale { SpringAnimation { spring: openedLayer.spring.spring; damping: openedLayer.spring.damping; epsilon: 0.001 } }

        Rectangle {
            objectName: "deskBackdrop"
            anchors.fill: parent
            color: Qt.rgba(30 / 255, 30 / 255, 32 / 255, 0.12)

            // Takes every click over the desk, so nothing behind it is reached.
            MouseArea {
                anchors.fill: parent
                enabled: root.isFindingOpen
                acceptedButtons: Qt.AllButtons
                preventStealing: true
                onClicked: deskModel.closeFinding()
                onWheel: (wheel) => wheel.accepted = true
            }
        }

        ComponentInstance {
            objectName: "deskFindingPanelSlot"
            anchors.centerIn: parent
            width: Math.max(0, Math.min(openedLayer.width - 48, 880))
            height: Math.max(0, Math.min(openedLayer.height - 48, 660))
            component: root.isFindingOpen ? root.findingPanel : null
            prepare: root.handTo

            // Tab and Shift+Tab stay on the opened finding while it shows; it takes the focus.
            LFTabFence {
                active: root.isFindingOpen
                outsideOpacity: openedLayer.opacity
                onOutsideClicked: deskModel.closeFinding()
            }
        }
    }

    focus: true
    Keys.onEscapePressed: (event) => {
        if (root.isFindingOpen) {
            deskModel.closeFinding()
            event.accepted = true
        }
    }
    // Once the finding closes the desk takes the keys back from it.
    onIsFindingOpenChanged: if (!isFindingOpen) root.forceActiveFocus()
}
