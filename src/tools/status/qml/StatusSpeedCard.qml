import QtQuick
import Corvane.UI
import Corvane.Tools.Status

// The speed test card: the live progress while the test runs, then the speeds with a verdict
// in plain words, or the failure. Draws only what it is given.
LFCardSurface {
    id: root

    required property StatusPageModel pageModel

    signal again()
    signal close()

    readonly property string shows: pageModel.speedShows
    readonly property var spring: LFMotion.lfSpring

    cornerRadius: 22
    width: 460
    implicitHeight: column.implicitHeight + 48

    LFColor { id: good; light: "#167A47"; dark: "#96C3AC" }
    LFColor { id: poor; light: "#C2402B"; dark: "#E4A9A0" }

    // Swallows clicks, so they never reach the backdrop.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Column {
        id: column
        x: 24
        y: 24
        width: root.width - 48

        Text {
            objectName: "speedCardLabel"
            text: "YOUR CONNECTION"
            color: LFTheme.lfTertiaryText
            font.family: LFTheme.monoFamily
            font.weight: Font.Medium
            font.pointSize: LFToolPage.pointSize(11)
            font.letterSpacing: 1.1
        }

        // Running.
        Column {
            objectName: "speedRunning"
            visible: root.shows === "running"
            width: parent.width

            Item { width: 1; height: 4 }
            Text {
                objectName: "speedRunningHeadline"
                width: parent.width
                textFormat: Text.RichText
                text: "Testing your <span style=\"font-family:'" + LFTheme.serifFamily + "'; font-size:"
                      + LFToolPage.pointSize(30) + "pt; font-style:italic; font-weight:normal\">connection</span>…"
                color: LFTheme.lfPrimaryText
                font.weight: Font.DemiBold
                font.pointSize: LFToolPage.pointSize(25)
                font.letterSpacing: -0.6
            }
            Item { width: 1; height: 12 }
            Item {
                objectName: "speedLiveArea"
                width: parent.width
                height: 52

                Row {
                    id: listening
                    objectName: "speedListening"
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 14
                    property real shown: root.pageModel.speedIsListening ? 1 : 0
                    opacity: shown
                    visible: shown > 0
                    transform: Translate { y: -6 * (1 - listening.shown) }
                    Behavior on shown {
                        enabled: !LFMotion.reduceMotion
                        SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.01 }
                    }

                    Loader {
                        anchors.verticalCenter: parent.verticalCenter
                        active: root.pageModel.speedIsListening
                        width: 48
                        height: 48
                        sourceComponent: StatusListeningPulse {
                            objectName: "speedPulse"
                            color: Qt.rgba(0.204, 0.439, 0.894, 1)
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            text: "Listening for the server"
                            color: LFTheme.lfPrimaryText
                            font.weight: Font.DemiBold
                            font.pointSize: LFToolPage.pointSize(14)
                        }
                        Text {
                            text: "A couple of seconds, then the numbers start."
                            color: LFTheme.lfSecondaryText
                            font.pointSize: LFToolPage.pointSize(12)
                        }
                    }
                }
                Row {
                    id: figure
                    objectName: "speedFigure"
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5
                    property real shown: root.pageModel.speedIsListening ? 0 : 1
                    opacity: shown
                    visible: shown > 0
                    transform: Translate { y: 6 * (1 - figure.shown) }
                    Behavior on shown {
                        enabled: !LFMotion.reduceMotion
                        SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.01 }
                    }

                    Text {
                        id: peak
                        objectName: "speedPeak"
                        text: root.pageModel.speedPeakText
                        color: LFTheme.lfPrimaryText
                        font.family: LFTheme.monoFamily
                        font.weight: Font.Medium
                        font.pointSize: LFToolPage.pointSize(30)
                        font.letterSpacing: -1.3
                    }
                    Text {
                        anchors.baseline: peak.baseline
                        text: "Mbps so far"
                        color: LFTheme.lfSecondaryText
                        font.pointSize: LFToolPage.pointSize(13)
                    }
                }
            }
            Item { width: 1; height: 10 }
            Text {
                objectName: "speedNote"
                width: parent.width
                text: root.pageModel.speedNote
                wrapMode: Text.WordWrap
                color: LFTheme.lfSecondaryText
                font.pointSize: LFToolPage.pointSize(12.5)
            }
            Item { width: 1; height: 20 }
            Row {
                anchors.right: parent.right
                LFSecondaryButton {
                    objectName: "speedStop"
                    text: "Stop"
                    onClicked: root.close()
                }
            }
        }

        // Result.
        Column {
            objectName: "speedResult"
            visible: root.shows === "result"
            width: parent.width

            Item { width: 1; height: 4 }
            Text {
                objectName: "speedResultHeadline"
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.RichText
                text: root.pageModel.speedLead + " <span style=\"font-family:'" + LFTheme.serifFamily
                      + "'; font-size:" + LFToolPage.pointSize(30)
                      + "pt; font-style:italic; font-weight:normal\">" + root.pageModel.speedAccent + "</span>."
                color: LFTheme.lfPrimaryText
                font.weight: Font.DemiBold
                font.pointSize: LFToolPage.pointSize(25)
                font.letterSpacing: -0.6
                lineHeight: 1
            }
            Item { width: 1; height: 12 }
            Row {
                spacing: 18
                Text {
                    objectName: "speedDownload"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.pageModel.speedDownload
                    color: LFTheme.lfPrimaryText
                    font.family: LFTheme.monoFamily
                    font.pointSize: LFToolPage.pointSize(13)
                }
                Text {
                    objectName: "speedUpload"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.pageModel.speedUpload
                    color: LFTheme.lfPrimaryText
                    font.family: LFTheme.monoFamily
                    font.pointSize: LFToolPage.pointSize(13)
                }
                Text {
                    objectName: "speedResponsiveness"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text.length > 0
                    text: root.pageModel.speedResponsiveness
                    color: LFTheme.lfSecondaryText
                    font.pointSize: LFToolPage.pointSize(12.5)
                }
            }
            Item { width: 1; height: 10 }
            Repeater {
                model: root.pageModel.verdictLines

                Item {
                    id: line
                    required property string title
                    required property string note
                    required property string tone
                    width: column.width
                    height: 6 + Math.max(lineTitle.implicitHeight, 8) + 6

                    Rectangle {
                        id: toneDot
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: line.tone === "good" ? good.value
                             : line.tone === "fair" ? Qt.rgba(0.788, 0.522, 0.059, 1) : poor.value
                    }
                    Text {
                        id: lineTitle
                        anchors.left: toneDot.right
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.title
                        color: LFTheme.lfPrimaryText
                        font.pointSize: LFToolPage.pointSize(13)
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.note
                        color: LFTheme.lfSecondaryText
                        font.pointSize: LFToolPage.pointSize(12)
                    }
                }
            }
            Item { width: 1; height: 18 }
            Row {
                anchors.right: parent.right
                spacing: 10
                LFSecondaryButton {
                    objectName: "speedTestAgain"
                    text: "Test again"
                    onClicked: root.again()
                }
                LFPrimaryButton {
                    objectName: "speedDone"
                    text: "Done"
                    onClicked: root.close()
                }
            }
        }

        // Failure.
        Column {
            objectName: "speedFailure"
            visible: root.shows === "failure"
            width: parent.width

            Item { width: 1; height: 4 }
            Text {
                objectName: "speedFailureHeadline"
                width: parent.width
                wrapMode: Text.WordWrap
                text: "The test didn’t finish."
                color: LFTheme.lfPrimaryText
                font.weight: Font.DemiBold
                font.pointSize: LFToolPage.pointSize(25)
                font.letterSpacing: -0.6
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "speedFailureText"
                width: parent.width
                wrapMode: Text.WordWrap
                text: root.pageModel.speedFailure
                color: LFTheme.lfSecondaryText
                font.pointSize: LFToolPage.pointSize(12.5)
            }
            Item { width: 1; height: 18 }
            Row {
                anchors.right: parent.right
                spacing: 10
                LFSecondaryButton {
                    objectName: "speedTryAgain"
                    text: "Try again"
                    onClicked: root.again()
                }
                LFPrimaryButton {
                    objectName: "speedFailureDone"
                    text: "Done"
                    onClicked: root.close()
                }
            }
        }
    }
}
