import QtQuick
import Corvane.UI
import Corvane.Tools.TuneUp

// The Tune-up page while fixes run: the header, the gauge filling as fixes land, and beside it
// the running eyebrow, the count of fixes done out of the run's, the progress bar, the
// just-now card, the list of the run's fixes and "Stop after this one". It only reads the page
// model; the one thing it asks is to stop after the fix in hand.
Item {
    id: root

    required property TuneUpPageModel pageModel

    readonly property font counterFont: Qt.font({
        family: LFTheme.monoFamily,
        pixelSize: 56,
        weight: Font.Medium,
        letterSpacing: -2.4
    })

    implicitHeight: header.implicitHeight + 30 + Math.max(gauge.height, side.implicitHeight)

    LFColor { id: dotColour; builder: LFColor.DeskTinted; light: "#C9850F" }
    LFColor { id: countInk; light: "#55555A"; dark: "#B4B4BA" }
    TuneUpAmber { id: amberInk }

    ToolHeader {
        id: header
        objectName: "runningHeader"
        width: root.width
        title: "Tune-up"
        subtitle: "Each fix reports what it did"
    }

    RestartsWithMotion {
        id: gauge
        y: header.height + 30
        width: 330
        height: 300
        artwork: Component {
            GaugeFolder {
                objectName: "runningGauge"
                phase: GaugeFolder.Running
                progress: root.pageModel.progress
                landed: root.pageModel.finishedCount
            }
        }
    }

    Column {
        id: side
        objectName: "runningSide"
        x: gauge.width + 56
        y: gauge.y
        width: Math.max(0, root.width - x)

        Row {
            objectName: "runningEyebrow"
            spacing: 10

            PulsingDot {
                anchors.verticalCenter: parent.verticalCenter
                color: dotColour.value
            }
            LFCaption {
                anchors.verticalCenter: parent.verticalCenter
                text: "Running"
                color: amberInk.value
            }
        }

        Item { width: 1; height: 6 }
        Item {
            objectName: "runningCounter"
            width: side.width
            height: ofText.implicitHeight

            RollingNumber {
                id: count
                objectName: "runningCount"
                width: root.pageModel.counterWidth
                height: ofText.implicitHeight
                value: root.pageModel.finishedCount
                format: "count"
                alignment: Qt.AlignRight | Qt.AlignVCenter
                font: root.counterFont
                color: LFTheme.lfPrimaryText
            }
            Text {
                id: ofText
                objectName: "runningOf"
                anchors.left: count.right
                text: " of " + root.pageModel.queueCount
                textFormat: Text.PlainText
                font: root.counterFont
                color: LFTheme.lfPrimaryText
            }
            Text {
                objectName: "runningFixesDone"
                anchors.left: ofText.right
                anchors.leftMargin: 12
                anchors.baseline: ofText.baseline
                text: "fixes done"
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: countInk.value
            }
        }

        Item { width: 1; height: 10 }
        ProgressBar {
            objectName: "runningProgress"
            width: Math.min(420, side.width)
            height: 6
            fraction: root.pageModel.progress
            color: "amber"
        }

        Item { width: 1; height: 20 }
        TuneUpJustNowCard {
            objectName: "justNowCard"
            width: side.width
            pageModel: root.pageModel
        }

        Item { width: 1; height: 14 }
        TuneUpFixList {
            objectName: "runningList"
            width: side.width
            pageModel: root.pageModel
            rows: root.pageModel.runningRows
            showsFlashes: true
        }

        Item { width: 1; height: 18 }
        Row {
            objectName: "runningStop"
            spacing: 12

            LFSecondaryButton {
                objectName: "stopButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Stop after this one"
                enabled: !root.pageModel.stopsAfterCurrent
                opacity: enabled ? 1 : 0.5
                onClicked: root.pageModel.stopAfterCurrent()
            }
            LFText {
                objectName: "stoppingNote"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.pageModel.stopsAfterCurrent
                text: "Stopping once this fix is finished\u2026"
                size: 12
                color: LFTheme.lfSecondaryText
            }
        }
    }
}
