pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// The "found" figure over a results list: the caption word, then the large size and a
// caption on its first baseline. A note, when given, is a sticky note clipped past the
// figure's top-trailing corner; it reaches outside the widget, but no higher than its
// headroom, never changes its size and takes no clicks. The widget lies over its siblings so
// the note can.
Item {
    id: root

    property real bytes: 0
    property string caption
    // A string, or undefined or null for no note.
    property var note: undefined
    // The free space above the widget, which the note and its paper clip may reach into: the
    // results pages leave 20 points under their header, whose subtitle the note must not cover.
    property real noteHeadroom: 20

    readonly property bool hasNote: note !== undefined && note !== null

    z: 1
    implicitWidth: stack.width
    implicitHeight: stack.height

    Column {
        id: stack
        objectName: "foundStack"
        spacing: 4

        LFCaption {
            objectName: "foundWord"
            text: qsTr("Found")
        }

        Item {
            id: figureLine
            readonly property real ascent: Math.max(figure.baselineOffset, captionText.baselineOffset)
            width: figure.implicitWidth + 12 + captionText.implicitWidth
            height: Math.max(figure.y + figure.implicitHeight, captionText.y + captionText.implicitHeight)

            LFSizeFigure {
                id: figure
                objectName: "foundFigure"
                y: figureLine.ascent - baselineOffset
                width: implicitWidth
                height: implicitHeight
                bytes: root.bytes
                color: LFTheme.lfPrimaryText
            }
            Text {
                id: captionText
                objectName: "foundCaption"
                x: figure.implicitWidth + 12
                y: figureLine.ascent - baselineOffset
                text: root.caption
                textFormat: Text.PlainText
                color: LFTheme.lfSecondaryText
                font.pointSize: LFToolPage.pointSize(13.5)
            }
        }
    }

    ComponentInstance {
        objectName: "foundNote"
        // Its top-trailing corner on the figure's, then 146 points right and up to 22 up, as
        // far as the headroom leaves the clip, which stands 16 points over the note, clear of
        // what lies above.
        x: stack.width - width + 146
        y: -Math.max(0, Math.min(22, root.noteHeadroom - 16 - 2))
        width: 118
        height: implicitHeight
        enabled: false
        component: root.hasNote ? noteComponent : null
    }

    Component {
        id: noteComponent
        // Sized by the note itself.
        Item {
            implicitWidth: foundNote.width
            implicitHeight: foundNote.height
            LFStickyNote {
                id: foundNote
                objectName: "foundStickyNote"
                text: String(root.note)
                tone: "yellow"
                tilt: -4
                hasPaperclip: true
                noteWidth: 118
            }
        }
    }
}
