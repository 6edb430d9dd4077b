pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// The page a tool shows while it scans: its folder filling with papers as the scan goes,
// a status line with a pulsing dot, a large rolling number of what was found, a detail
// line, the progress bar, the place being read and the stop control. The folder above the
// column where the height allows, else beside it at full size. The rows fade and rise in
// one after another when the page first shows. The folder sits in the scanning slot of the
// hero-folder hand-over.
Item {
    id: root

    // A folder colour name.
    property string color: "orange"
    // Also the status line's lead when there is no name.
    property string folderTitle
    property string folderSubtitle
    // Bytes found so far; undefined or null when the tool counts items or has nothing yet.
    property var foundBytes: undefined
    // Items found so far, used when there are no bytes.
    property var foundCount: undefined
    property string detail
    // 0 to 1; undefined or null without a progress figure.
    property var fraction: undefined
    property string currentLocation
    property Component illustration: null
    property string statusTitle
    // The byte counter's start text: "Starting…" when true, a faded "— MB" when false.
    property bool holdsStartText: false
    property string stopTitle
    property var name: undefined
    // The tool's own controls, shown instead of the stop button.
    property Component controls: null
    // Extra content under the hero.
    property Component below: null
    // A function without arguments; absent: no stop button.
    property var stop: null

    // False until the page first shows; the rows enter when it turns true.
    property bool appeared: false
    Component.onCompleted: appeared = true

    readonly property bool hasBytes: foundBytes !== undefined && foundBytes !== null
    readonly property bool hasCount: !hasBytes && foundCount !== undefined && foundCount !== null
    readonly property bool hasStop: typeof stop === "function"
    readonly property bool hasBelow: below !== null
    readonly property string lead: name !== undefined && name !== null ? String(name) : folderTitle

    // Where the stop button goes: the top row with content below, else the column's end;
    // nowhere when the tool brings its own controls.
    readonly property bool stopInTopRow: hasBelow && hasStop
    readonly property bool stopInColumn: controls === null && hasStop && !hasBelow

    // Stacked when that fits the body's height, else side by side at full size.
    readonly property real belowHeight: hasBelow ? 22 + belowBox.height : 0
    readonly property real stackedScale: hasBelow ? 0.66 : 0.84
    readonly property real stackedHeight: 330 * stackedScale + 22 + column.height + belowHeight
    readonly property real sideBySideHeight: Math.max(330, column.height) + belowHeight
    readonly property bool stacked: LFToolPage.scanningStacked(body.height, stackedHeight, sideBySideHeight)

    LFColor {
        id: deep
        builder: LFColor.FolderDeep
        folder: root.color
    }

    // A row that fades and rises in after the page shows, later for a higher slot.
    component EntranceRow: Item {
        id: row
        property int slot: 0
        property bool appeared: false
        readonly property int delay: 220 + 50 * slot

        opacity: appeared ? 1 : 0
        Behavior on opacity {
            SequentialAnimation {
                PauseAnimation { duration: row.delay }
                NumberAnimation { duration: 400; easing.type: Easing.OutQuad }
            }
        }
        transform: Translate {
            y: row.appeared ? 0 : 10
            Behavior on y {
                SequentialAnimation {
                    PauseAnimation { duration: row.delay }
                    NumberAnimation { duration: 400; easing.type: Easing.OutQuad }
                }
            }
        }
    }

    EntranceRow {
        objectName: "scanningTopRow"
        slot: 0
        appeared: root.appeared
        x: 40
        y: 26
        width: Math.max(0, root.width - 80)
        height: 44

        LFSecondaryButton {
            objectName: "topStopButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.stopInTopRow
            text: root.stopTitle
            onClicked: root.stop()
        }
    }

    Item {
        id: body
        objectName: "scanningBody"
        x: 40
        y: 70
        width: Math.max(0, root.width - 80)
        height: Math.max(0, root.height - y - (root.hasBelow ? 20 : 56))

        readonly property real contentHeight: root.stacked ? root.stackedHeight : root.sideBySideHeight
        readonly property real contentTop: (height - contentHeight) / 2
        readonly property real rowLeft: (width - 916) / 2

        HeroFolderSlot {
            id: slot
            objectName: "scanningFolderSlot"
            x: root.stacked ? (body.width - width) / 2 : body.rowLeft
            y: body.contentTop
            width: 360 * (root.stacked ? root.stackedScale : 1)
            height: 330 * (root.stacked ? root.stackedScale : 1)
            drop: 0
            isScanning: true
            folder: Component {
                ToolFolderDrawing {
                    illustration: root.illustration
                    color: root.color
                    papers: LFToolPage.scanningPapers(root.fraction)
                    isFilling: true
                    title: root.folderTitle
                    subtitle: root.folderSubtitle
                    value: LFToolPage.scanningFolderValue(root.foundBytes, root.foundCount)
                }
            }
        }

        Column {
            id: column
            objectName: "statusColumn"
            x: root.stacked ? (body.width - width) / 2 : body.rowLeft + 360 + 56
            y: root.stacked ? body.contentTop + slot.height + 22 : body.contentTop
            width: 500
            spacing: 10

            readonly property int textAlignment: root.stacked ? Text.AlignHCenter : Text.AlignLeft
            function place(contentWidth) {
                return root.stacked ? (width - contentWidth) / 2 : 0
            }

            EntranceRow {
                slot: 0
                appeared: root.appeared
                width: column.width
                height: statusLine.height

                Row {
                    id: statusLine
                    objectName: "statusLine"
                    x: column.place(width)
                    spacing: 10

                    PulsingDot {
                        anchors.verticalCenter: parent.verticalCenter
                        color: deep.value
                    }
                    Row {
                        Text {
                            objectName: "statusLead"
                            text: root.lead.toUpperCase()
                            textFormat: Text.PlainText
                            color: deep.value
                            font.family: LFTheme.monoFamily
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            font.letterSpacing: 1.1
                        }
                        Text {
                            objectName: "statusTitle"
                            text: ("  ·  " + root.statusTitle).toUpperCase()
                            textFormat: Text.PlainText
                            color: LFTheme.lfTertiaryText
                            font.family: LFTheme.monoFamily
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            font.letterSpacing: 1.1
                        }
                    }
                }
            }

            EntranceRow {
                slot: 1
                appeared: root.appeared
                width: column.width
                height: 68

                RollingNumber {
                    objectName: "foundNumber"
                    anchors.fill: parent
                    visible: root.hasBytes || root.hasCount
                    value: root.hasBytes ? Number(root.foundBytes) : root.hasCount ? Number(root.foundCount) : 0
                    format: root.hasBytes ? "bytes" : "count"
                    alignment: (root.stacked ? Qt.AlignHCenter : Qt.AlignLeft) | Qt.AlignVCenter
                    startText: root.hasBytes ? (root.holdsStartText ? "Starting…" : "— MB") : ""
                    fadesStartText: root.hasBytes && !root.holdsStartText
                    font: Qt.font({ family: LFTheme.monoFamily, pixelSize: 60, weight: Font.Medium,
                                    letterSpacing: -2.4 })
                }
                Text {
                    objectName: "comparingText"
                    anchors.fill: parent
                    visible: !root.hasBytes && !root.hasCount
                    text: "Comparing…"
                    textFormat: Text.PlainText
                    horizontalAlignment: column.textAlignment
                    verticalAlignment: Text.AlignVCenter
                    color: LFTheme.lfPrimaryText
                    font.family: LFTheme.monoFamily
                    font.pixelSize: 36
                    font.weight: Font.Medium
                    font.letterSpacing: -2.4
                }
            }

            EntranceRow {
                slot: 2
                appeared: root.appeared
                width: column.width
                height: detailText.implicitHeight

                Text {
                    id: detailText
                    objectName: "scanningDetail"
                    width: parent.width
                    text: root.detail
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: column.textAlignment
                    color: LFTheme.lfSecondaryText
                    font.pixelSize: 14
                }
            }

            EntranceRow {
                slot: 3
                appeared: root.appeared
                width: column.width
                height: 8 + 6

                ProgressBar {
                    objectName: "scanningProgress"
                    y: 8
                    width: 500
                    height: 6
                    fraction: root.fraction
                    color: root.color
                }
            }

            EntranceRow {
                slot: 4
                appeared: root.appeared
                width: column.width
                height: locationText.implicitHeight

                Text {
                    id: locationText
                    objectName: "currentLocation"
                    width: parent.width
                    text: root.currentLocation
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    horizontalAlignment: column.textAlignment
                    color: LFTheme.lfSecondaryText
                    font.family: LFTheme.monoFamily
                    font.pixelSize: 12
                }
            }

            EntranceRow {
                objectName: "controlsRow"
                slot: 5
                appeared: root.appeared
                visible: root.controls !== null || root.stopInColumn
                width: column.width
                height: 8 + Math.max(controlsView.height, columnStop.visible ? columnStop.height : 0)

                Row {
                    x: column.place(width)
                    y: 8
                    spacing: 10
                    visible: root.controls !== null

                    ComponentInstance {
                        id: controlsView
                        objectName: "scanningControls"
                        width: implicitWidth
                        height: implicitHeight
                        component: root.controls
                    }
                }
                LFSecondaryButton {
                    id: columnStop
                    objectName: "columnStopButton"
                    x: column.place(width)
                    y: 8
                    visible: root.controls === null && root.stopInColumn
                    text: root.stopTitle
                    onClicked: root.stop()
                }
            }
        }

        EntranceRow {
            id: belowBox
            objectName: "belowRow"
            slot: 5
            appeared: root.appeared
            visible: root.hasBelow
            width: Math.min(belowView.implicitWidth, body.width)
            height: root.hasBelow ? 6 + belowView.height : 0
            x: (body.width - width) / 2
            y: body.contentTop + (root.stacked ? slot.height + 22 + column.height : Math.max(330, column.height)) + 22

            ComponentInstance {
                id: belowView
                objectName: "scanningBelow"
                y: 6
                width: parent.width
                height: implicitHeight
                component: root.below
            }
        }
    }
}
