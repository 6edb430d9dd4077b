import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane.UI
import Corvane.Tools.TuneUp

// One fix of a tune-up's list: its mark, its title, a status line whose whole text shows on
// hover, and a time column: the ticking time while it runs, the time it took, a dash, or
// "Run now" on the done page for a fix that did not finish well. A fix still waiting on the
// running page is dimmed. Read out as one element.
Item {
    id: root

    required property TuneUpPageModel pageModel
    // The roles of TuneUpPageModel's running and done rows.
    required property string key
    required property string title
    required property string outcome
    required property bool isNow
    required property bool dimmed
    required property string status
    required property string help
    required property int timeColumn
    required property string timeText
    property real titleWidth: 250
    // What its title takes whole, so the list can give every row one title column.
    readonly property real titleNeeds: Math.ceil(rowTitle.implicitWidth)

    readonly property string shownTime: timeColumn === TuneUpPageModel.Timer ? pageModel.elapsedText
                                      : timeColumn === TuneUpPageModel.RunNow ? "Run now" : timeText
    readonly property string accessibleName: [mark.accessibleLabel, title, status, shownTime]
                                             .filter(part => part.length > 0).join(", ")

    implicitHeight: 9 + Math.max(20, line.implicitHeight) + 9
    opacity: dimmed ? 0.55 : 1
    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleName

    TuneUpAmber { id: amberInk }

    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        TuneUpStateIcon {
            id: mark
            objectName: "rowMark"
            outcome: root.outcome
            isNow: root.isNow
            Accessible.ignored: true
        }
        LFText {
            id: rowTitle
            objectName: "rowTitle"
            // The titles' column, widened for a title longer than it so that the status gives way
            // first; the title gives way only in a narrow window, the time column never does. The
            // layout rounds widths to whole points, so the title's is rounded up.
            Layout.fillWidth: true
            Layout.preferredWidth: Math.max(root.titleWidth, Math.ceil(implicitWidth))
            Layout.maximumWidth: Math.max(root.titleWidth, Math.ceil(implicitWidth))
            // Whole while the status keeps 80 points: a long status is cut, not the column.
            Layout.minimumWidth: Math.max(40, Math.min(Layout.preferredWidth,
                                                       line.width - mark.width - timeSlot.columnWidth
                                                       - 3 * line.spacing - 80))
            text: root.title
            size: 13
            weight: root.isNow ? Font.DemiBold : Font.Medium
            color: LFTheme.lfPrimaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        LFText {
            objectName: "rowStatus"
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            text: root.status
            size: 12
            color: LFTheme.lfSecondaryText
            // A long status takes a second line, the row growing with it, before it is cut.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            readonly property string help: root.help
            ToolTip.visible: statusHover.hovered && help.length > 0
            ToolTip.text: help

            HoverHandler { id: statusHover }
        }
        Item {
            id: timeSlot
            objectName: "rowTime"
            // Wide enough for a ticking time without the status jumping; a still one takes only
            // what it shows, right-aligned like the rest, and leaves the status the room.
            readonly property real columnWidth: root.timeColumn === TuneUpPageModel.Timer ? 70
                : Math.ceil(Math.max(timeLabel.visible ? timeLabel.implicitWidth : 0,
                                     runNow.visible ? runNow.implicitWidth : 0))
            Layout.preferredWidth: columnWidth
            Layout.minimumWidth: columnWidth
            Layout.maximumWidth: columnWidth
            implicitHeight: Math.max(timeLabel.implicitHeight, runNow.implicitHeight)

            LFText {
                id: timeLabel
                objectName: "rowTimeText"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.timeColumn === TuneUpPageModel.Timer || root.timeColumn === TuneUpPageModel.TimeText
                text: root.timeColumn === TuneUpPageModel.Timer ? root.pageModel.elapsedText : root.timeText
                size: 11.5
                family: LFTheme.monoFamily
                color: root.timeColumn === TuneUpPageModel.Timer ? amberInk.value : LFTheme.lfSecondaryText
            }
            AbstractButton {
                id: runNow
                objectName: "rowRunNow"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.timeColumn === TuneUpPageModel.RunNow
                enabled: visible
                padding: 0
                text: "Run now"
                Accessible.name: text
                onClicked: root.pageModel.runAgain(root.key)

                contentItem: LFText {
                    text: runNow.text
                    size: 11.5
                    family: LFTheme.monoFamily
                    color: LFTheme.lfLink
                }
            }
        }
    }
}
