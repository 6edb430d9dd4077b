pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Corvane.UI
import Corvane.Tools.TuneUp

// The card under the running page's progress bar that tells, one fix at a time, what just
// landed ("The Dock is back.") with the time it took. Fixes landing close together are each
// shown for a while in turn; each new line comes in from below as the last one leaves upward
// (a plain fade with motion reduced). Before the first fix lands it says the run is starting.
// Read out as one element.
Item {
    id: root

    required property TuneUpPageModel pageModel
    property bool reduceMotion: LFMotion.reduceMotion

    // The line on the card now.
    property Item line: null

    readonly property string accessibleName: [justNow.caption, justNow.headline, justNow.time, justNow.ageNote]
                                             .filter(part => part.length > 0).join(", ")

    implicitHeight: 66
    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleName

    TuneUpJustNowState {
        id: justNow
        objectName: "justNowState"
        pageModel: root.pageModel
        onTurnsChanged: root.turn(true)
    }

    LFColor { id: waitingInk; light: "#8A8A90"; dark: "#7C7C82" }
    LFColor { id: skippedInk; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: failedInk; light: "#8E3A07"; dark: "#E8A06F" }

    LFShadow {
        anchors.fill: parent
        cornerRadius: 18
        radius: 18
        offsetY: 10
        color: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        objectName: "justNowFillCard"
        anchors.fill: parent
        radius: 18
        color: LFTheme.lfCard
    }
    Item {
        id: stage
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        clip: true
    }

    // The last line leaves and a line for the fix now shown comes in.
    function turn(animated) {
        const duration = reduceMotion ? 200 : 450
        const slide = reduceMotion ? 0 : 22
        if (line)
            line.leave(animated ? duration : 0, slide)
        line = lineComponent.createObject(stage, { width: Qt.binding(() => stage.width), height: stage.height })
        line.enter(animated ? duration : 0, slide)
    }
    Component.onCompleted: turn(false)

    Component {
        id: lineComponent

        Item {
            id: shownLine

            objectName: "justNowLine"
            property bool live: true
            property string outcome: justNow.outcome
            property string caption: justNow.caption
            property int tone: justNow.tone
            property string headline: justNow.headline
            property string subject: justNow.subject
            property string predicate: justNow.predicate
            property string time: justNow.time
            property string ageNote: justNow.ageNote
            // Moved by the slide, 0 when in place.
            property real shift: 0

            transform: Translate { y: shownLine.shift }

            function enter(duration, slide) {
                if (duration <= 0)
                    return
                opacity = 0
                shift = slide
                arriving.duration = duration
                arriving.start()
            }
            // Keeps what it says while it goes, then is gone.
            function leave(duration, slide) {
                live = false
                outcome = outcome
                caption = caption
                tone = tone
                headline = headline
                subject = subject
                predicate = predicate
                time = time
                ageNote = ageNote
                objectName = "justNowLineLeaving"
                arriving.stop()
                if (duration <= 0) {
                    destroy()
                    return
                }
                leaving.duration = duration
                leaving.slide = -slide
                leaving.start()
            }

            ParallelAnimation {
                id: arriving
                property int duration: 450
                NumberAnimation { target: shownLine; property: "opacity"; to: 1; duration: arriving.duration; easing.type: Easing.InOutQuad }
                NumberAnimation { target: shownLine; property: "shift"; to: 0; duration: arriving.duration; easing.type: Easing.InOutQuad }
            }
            SequentialAnimation {
                id: leaving
                property int duration: 450
                property real slide: -22
                ParallelAnimation {
                    NumberAnimation { target: shownLine; property: "opacity"; to: 0; duration: leaving.duration; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: shownLine; property: "shift"; to: leaving.slide; duration: leaving.duration; easing.type: Easing.InOutQuad }
                }
                ScriptAction { script: shownLine.destroy() }
            }

            RowLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16

                Item {
                    implicitWidth: 28
                    implicitHeight: 28

                    TuneUpStateIcon {
                        objectName: "justNowMark"
                        anchors.centerIn: parent
                        scale: 1.3
                        outcome: shownLine.outcome
                        isNow: shownLine.outcome.length === 0
                    }
                }
                Column {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    spacing: 2

                    LFCaption {
                        objectName: "justNowCaption"
                        text: shownLine.caption
                    }
                    Text {
                        objectName: "justNowHeadline"
                        width: parent.width
                        readonly property string plainText: shownLine.headline
                        textFormat: shownLine.tone === TuneUpJustNowState.Done ? Text.RichText : Text.PlainText
                        text: shownLine.tone === TuneUpJustNowState.Done
                              ? root.escaped(shownLine.subject) + "<span style=\"font-family:'" + LFTheme.serifFamily
                                + "'; font-style:italic; font-weight:normal; font-size:25px\">"
                                + root.escaped(shownLine.predicate) + "</span>."
                              : shownLine.headline
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        wrapMode: Text.NoWrap
                        font.pixelSize: 19
                        font.weight: Font.DemiBold
                        font.letterSpacing: -0.3
                        color: shownLine.tone === TuneUpJustNowState.Waiting ? waitingInk.value
                             : shownLine.tone === TuneUpJustNowState.Skipped ? skippedInk.value
                             : shownLine.tone === TuneUpJustNowState.Failed ? failedInk.value : LFTheme.lfPrimaryText
                    }
                }
                Item {
                    Layout.minimumWidth: 12
                    implicitWidth: 12
                }
                Column {
                    visible: shownLine.time.length > 0
                    spacing: 2

                    Text {
                        objectName: "justNowTime"
                        anchors.right: parent.right
                        text: shownLine.time
                        textFormat: Text.PlainText
                        font.family: LFTheme.monoFamily
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: LFTheme.lfPrimaryText
                    }
                    LFText {
                        objectName: "justNowAge"
                        anchors.right: parent.right
                        visible: shownLine.ageNote.length > 0
                        text: shownLine.ageNote
                        size: 11.5
                        color: LFTheme.lfSecondaryText
                    }
                }
            }
        }
    }

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
