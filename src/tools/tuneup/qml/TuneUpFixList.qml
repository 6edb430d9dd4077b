pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.TuneUp

// The card of a tune-up's fixes, one row each in run order, a divider between two rows. On the
// running page each row has a green flash behind it that plays as its fix lands.
TuneUpCard {
    id: root

    required property TuneUpPageModel pageModel
    // TuneUpPageModel's running or done rows.
    required property var rows
    property bool showsFlashes: false
    property real titleWidth: 250
    // The longest title of the rows: one title column for all, so their statuses line up.
    property real widestTitle: 0
    function measureTitles() {
        let widest = 0
        for (let i = 0; i < entries.count; ++i) {
            const entry = entries.itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.titleNeeds)
        }
        widestTitle = widest
    }

    verticalPadding: 6

    LFColor { id: rule; light: "#F0F0EC"; dark: "#26262A" }

    Repeater {
        id: entries
        model: root.rows
        onItemAdded: Qt.callLater(root.measureTitles)
        onItemRemoved: Qt.callLater(root.measureTitles)

        delegate: Column {
            id: entry

            required property string key
            required property string title
            required property string outcome
            required property bool isNow
            required property bool dimmed
            required property string status
            required property string help
            required property int timeColumn
            required property string timeText
            required property bool landed
            required property bool hasDivider

            readonly property real titleNeeds: row.titleNeeds
            onTitleNeedsChanged: Qt.callLater(root.measureTitles)

            objectName: "fixStatus-" + key
            width: parent ? parent.width : 0

            Rectangle {
                objectName: "fixStatusDivider"
                visible: entry.hasDivider
                width: entry.width
                height: 1
                color: rule.value
            }
            Item {
                width: entry.width
                height: row.implicitHeight

                TuneUpLandFlash {
                    objectName: "landFlash"
                    visible: root.showsFlashes && opacity > 0
                    x: -10
                    width: parent.width + 20
                    height: parent.height
                    landed: entry.landed
                }
                TuneUpFixStatusRow {
                    id: row
                    objectName: "fixStatusRow"
                    width: parent.width
                    height: implicitHeight
                    pageModel: root.pageModel
                    key: entry.key
                    title: entry.title
                    outcome: entry.outcome
                    isNow: entry.isNow
                    dimmed: entry.dimmed
                    status: entry.status
                    help: entry.help
                    timeColumn: entry.timeColumn
                    timeText: entry.timeText
                    titleWidth: Math.max(root.titleWidth, root.widestTitle)
                }
            }
        }
    }
}
