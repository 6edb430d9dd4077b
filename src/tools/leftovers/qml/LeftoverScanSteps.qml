pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import Corvane.UI
import Corvane.Tools.Leftovers

// The whole page while a leftover scan runs: the folder, a headline that names what the scan
// does, the share done as a rolling percentage over a bar, five fixed steps that tick off
// with live counts, the scan's own status line and "Stop". Shows one stage of the scan and
// keeps nothing of its own; the motion carries the changes.
Item {
    id: root

    // The stage, in its parts (LeftoverScanStepsModel.Stage and its payload).
    property int stage: LeftoverScanStepsModel.DiscoveringSoftware
    property int completed: 0
    property int total: 0
    property string currentName: ""
    // Whether a name is given while listing apps; measuring always has one.
    property bool hasCurrentName: false

    // "Stop" was pressed.
    signal stop()

    readonly property LeftoverScanStepsModel model: stepsModel
    readonly property var settle: LFMotion.lfSpring
    readonly property real columnWidth: Math.max(0, Math.min(620, width - 80))

    LeftoverScanStepsModel {
        id: stepsModel
        stage: root.stage
        completed: root.completed
        total: root.total
        currentName: root.currentName
        hasCurrentName: root.hasCurrentName
    }

    LFColor { id: track; light: "#E6E6E1"; dark: "#2C2C31" }
    LFColor { id: waitingRing; light: "#C9C9C3"; dark: "#45454B" }
    LFColor { id: countInk; light: "#55555A"; dark: "#B4B4BA" }
    LFColor {
        id: cardEdge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.04)
        dark: Qt.rgba(1, 1, 1, 0.056)
    }

    FontMetrics {
        id: headlineMetrics
        font.pixelSize: 30
        font.weight: Font.DemiBold
    }

    Column {
        id: column
        objectName: "scanStepsColumn"
        x: (root.width - width) / 2
        y: Math.max(40, (root.height - height) / 2)
        width: root.columnWidth
        spacing: 0

        RestartsWithMotion {
            objectName: "scanFolderFrame"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 190
            artwork: Component {
                WaitingPagesFolder {
                    objectName: "scanFolder"
                    phase: WaitingPagesFolder.Scanning
                }
            }
        }
        Item {
            width: 1
            height: 10
        }

        // The eyebrow and headline, and the percentage on the headline's baseline.
        Item {
            id: headlineRow
            width: parent.width
            height: Math.max(words.height, percentRow.y + percentRow.height)

            Column {
                id: words
                width: Math.max(0, parent.width - percentRow.width - 16)
                spacing: 6

                LFText {
                    objectName: "eyebrow"
                    text: "Looking for leftovers"
                    size: 13
                    color: LFTheme.lfSecondaryText
                    maximumLineCount: 1
                }
                Item {
                    id: headline
                    objectName: "headline"
                    width: parent.width
                    height: Math.max(lead.implicitHeight, accent.y + accent.implicitHeight)
                    clip: true
                    Accessible.role: Accessible.Heading
                    Accessible.name: stepsModel.lead + " " + stepsModel.accent

                    readonly property real leadBaseline: lead.y + lead.baselineOffset

                    Text {
                        id: lead
                        objectName: "headlineLead"
                        y: Math.max(0, accent.baselineOffset - baselineOffset)
                        text: stepsModel.lead
                        textFormat: Text.PlainText
                        color: LFTheme.lfPrimaryText
                        font.pixelSize: 30
                        font.weight: Font.DemiBold
                        font.letterSpacing: -0.8
                    }
                    Text {
                        id: accent
                        objectName: "headlineAccent"
                        x: lead.implicitWidth + headlineMetrics.advanceWidth(" ")
                        y: headline.leadBaseline - baselineOffset
                        text: stepsModel.accent
                        textFormat: Text.PlainText
                        color: LFTheme.lfPrimaryText
                        font.family: LFTheme.serifFamily
                        font.italic: true
                        font.pixelSize: 37
                        font.weight: Font.Normal
                        font.letterSpacing: -0.8
                    }
                }
            }

            Row {
                id: percentRow
                objectName: "percent"
                anchors.right: parent.right
                y: words.y + headline.y + headline.leadBaseline - percentMetrics.ascent
                Accessible.role: Accessible.StaticText
                Accessible.name: stepsModel.percent + "%"

                FontMetrics {
                    id: percentMetrics
                    font: percentSign.font
                }
                RollingNumber {
                    objectName: "percentNumber"
                    value: stepsModel.percent
                    format: "count"
                    alignment: Qt.AlignRight | Qt.AlignTop
                    font: percentSign.font
                    color: LFTheme.lfPrimaryText
                }
                Text {
                    id: percentSign
                    text: "%"
                    textFormat: Text.PlainText
                    color: LFTheme.lfPrimaryText
                    font.family: LFTheme.monoFamily
                    font.pixelSize: 30
                    font.weight: Font.Medium
                }
            }
        }

        Item {
            width: 1
            height: 16
        }
        Item {
            id: bar
            objectName: "progressBar"
            width: parent.width
            height: 8
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Progress"

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: track.value
            }
            Rectangle {
                id: fill
                objectName: "progressFill"
                width: stepsModel.fraction * bar.width
                height: parent.height
                radius: height / 2
                color: LFTheme.lfAccent
                visible: width > 0

                Behavior on width {
                    enabled: !LFMotion.reduceMotion
                    SpringAnimation { spring: root.settle.spring; damping: root.settle.damping; epsilon: 0.25 }
                }
            }
        }

        Item {
            width: 1
            height: 26
        }
        Item {
            id: stepsCard
            objectName: "stepsCard"
            width: parent.width
            height: steps.height

            LFShadow {
                anchors.fill: parent
                cornerRadius: 20
                radius: 20
                offsetY: 12
                color: Qt.rgba(0, 0, 0, 0.08)
            }
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: LFTheme.lfCard
                border.width: 1
                border.color: cardEdge.value
            }
            Column {
                id: steps
                width: parent.width

                Repeater {
                    model: stepsModel.steps

                    delegate: Item {
                        id: step

                        required property int index
                        required property string title
                        required property string detail
                        required property string count
                        required property int status

                        readonly property bool isDone: status === LeftoverScanStepListModel.Done
                        readonly property bool isRunning: status === LeftoverScanStepListModel.Running
                        readonly property bool showsCount: !(status === LeftoverScanStepListModel.Waiting)
                                                           && count.length > 0

                        objectName: "step" + index
                        width: steps.width
                        height: (index > 0 ? 1 : 0) + 15 + content.height + 15
                        Accessible.role: Accessible.StaticText
                        Accessible.name: title + ", " + detail + (showsCount ? ", " + count : "")

                        Rectangle {
                            objectName: "stepRule"
                            visible: step.index > 0
                            width: parent.width
                            height: 1
                            color: LFTheme.lfHairline
                        }

                        Item {
                            id: content
                            x: 22
                            y: (step.index > 0 ? 1 : 0) + 15
                            width: parent.width - 44
                            height: Math.max(26, texts.implicitHeight, countText.implicitHeight)

                            Item {
                                id: marker
                                objectName: "stepMarker"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 26
                                height: 26

                                // 1 while done; the tick grows in on the settle spring.
                                property real tick: step.isDone ? 1 : 0
                                Behavior on tick {
                                    enabled: !LFMotion.reduceMotion
                                    SpringAnimation { spring: root.settle.spring; damping: root.settle.damping; epsilon: 0.002 }
                                }

                                Rectangle {
                                    objectName: "waitingRing"
                                    anchors.fill: parent
                                    visible: !step.isDone && !step.isRunning
                                    radius: width / 2
                                    color: "transparent"
                                    border.width: 2
                                    border.color: waitingRing.value
                                }
                                Rectangle {
                                    objectName: "runningRing"
                                    anchors.fill: parent
                                    visible: step.isRunning
                                    radius: width / 2
                                    color: "transparent"
                                    border.width: 2
                                    border.color: LFTheme.lfInk

                                    Controls.BusyIndicator {
                                        objectName: "stepSpinner"
                                        anchors.centerIn: parent
                                        width: 20
                                        height: 20
                                        scale: 0.7
                                        running: step.isRunning
                                    }
                                }
                                Rectangle {
                                    objectName: "doneTick"
                                    anchors.fill: parent
                                    visible: marker.tick > 0.001
                                    radius: width / 2
                                    color: LFTheme.lfAccent
                                    scale: Math.max(0, marker.tick)
                                    opacity: Math.max(0, Math.min(1, marker.tick))

                                    LFSymbol {
                                        anchors.centerIn: parent
                                        name: "checkmark"
                                        pointSize: 11
                                        weight: Font.ExtraBold
                                        color: "white"
                                    }
                                }
                            }
                            Column {
                                id: texts
                                anchors.left: marker.right
                                anchors.leftMargin: 16
                                anchors.right: countText.visible ? countText.left : parent.right
                                anchors.rightMargin: countText.visible ? 8 : 0
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 3

                                LFText {
                                    objectName: "stepTitle"
                                    width: parent.width
                                    text: step.title
                                    size: 14
                                    weight: Font.DemiBold
                                    color: step.status === LeftoverScanStepListModel.Waiting ? LFTheme.lfTertiaryText
                                                                                             : LFTheme.lfPrimaryText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                }
                                LFText {
                                    objectName: "stepDetail"
                                    width: parent.width
                                    text: step.detail
                                    family: LFTheme.monoFamily
                                    size: 11.5
                                    color: LFTheme.lfSecondaryText
                                    maximumLineCount: 1
                                    elide: Text.ElideMiddle
                                }
                            }
                            LFText {
                                id: countText
                                objectName: "stepCount"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: step.showsCount
                                text: step.count
                                family: LFTheme.monoFamily
                                size: 12
                                color: countInk.value
                                maximumLineCount: 1
                            }
                        }
                    }
                }
            }
        }

        Item {
            width: 1
            height: 22
        }
        Item {
            objectName: "scanFooter"
            width: parent.width
            height: Math.max(statusText.implicitHeight, stopButton.height)

            LFText {
                id: statusText
                objectName: "statusLine"
                anchors.left: parent.left
                anchors.right: stopButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: stepsModel.statusLine
                size: 12.5
                color: LFTheme.lfSecondaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            LFSecondaryButton {
                id: stopButton
                objectName: "stopButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Stop"
                onClicked: root.stop()
            }
        }
    }
}
