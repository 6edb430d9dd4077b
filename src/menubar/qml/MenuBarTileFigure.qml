import QtQuick
import QtQuick.Templates as T
import Corvane.UI
import Corvane.MenuBar

// What a tile holds: the figure line and a line under it (more where one cannot hold it), with a
// text button at its end (or under it, where the two do not fit side by side) for the tiles
// that lead to a tool. `figure` is one of MenuBarViews' tile values.
Column {
    id: root

    property var figure: ({})
    property bool monospacedDetail: false
    readonly property bool alertFigure: figure.alertFigure === true

    signal actionTriggered()

    width: parent ? parent.width : implicitWidth
    spacing: 2

    LFColor { id: coral; builder: LFColor.DeskTinted; light: "#C2402B" }

    MenuBarFigureLine {
        objectName: "figureLine"
        width: root.width
        value: root.figure.value ?? ""
        unit: root.figure.unit ?? ""
        valueColor: root.alertFigure ? coral.value : LFTheme.lfPrimaryText
    }

    // The line under the figure, with the button at its end; when the two do not fit side by
    // side the button goes under the line, so neither is cut.
    Item {
        id: detailRow
        objectName: "tileDetailRow"
        readonly property real detailWidth: root.monospacedDetail ? 0.8 * monoMeasure.advanceWidth / 2
                                                                  : plainDetail.implicitWidth
        readonly property bool stacks: action.visible && detailWidth + 16 + action.implicitWidth > root.width
        width: root.width
        implicitHeight: stacks ? detailSlot.implicitHeight + 2 + action.implicitHeight
                               : Math.max(detailSlot.implicitHeight, action.visible ? action.implicitHeight : 0)
        height: implicitHeight

        Item {
            id: detailSlot
            width: detailRow.stacks || !action.visible ? parent.width : parent.width - 16 - action.implicitWidth
            implicitHeight: root.monospacedDetail ? monoDetail.implicitHeight : plainDetail.implicitHeight
            height: implicitHeight
            anchors.verticalCenter: detailRow.stacks ? undefined : parent.verticalCenter

            LFText {
                id: plainDetail
                objectName: "tileDetail"
                visible: !root.monospacedDetail
                width: parent.width
                size: 11
                color: LFTheme.lfSecondaryText
                text: root.figure.detail ?? ""
                // A caption too long for the tile ("Busy · … is working hard") takes more lines.
                wrapMode: Text.Wrap
            }
            // The rates keep their figures in columns and shrink to 80 % before they are cut.
            TextMetrics {
                id: monoMeasure
                font.family: LFTheme.monoFamily
                font.pixelSize: 21
                text: root.figure.detail ?? ""
            }
            LFText {
                id: monoDetail
                objectName: "tileMonoDetail"
                visible: root.monospacedDetail
                width: parent.width
                family: LFTheme.monoFamily
                size: 10.5 * Math.max(0.8, Math.min(1, parent.width / Math.max(1, monoMeasure.advanceWidth / 2)))
                color: LFTheme.lfSecondaryText
                text: root.figure.detail ?? ""
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        T.AbstractButton {
            id: action
            objectName: "tileAction"
            visible: (root.figure.action ?? "").length > 0
            x: detailRow.stacks ? 0 : parent.width - width
            y: detailRow.stacks ? detailSlot.height + 2 : (parent.height - height) / 2
            text: root.figure.action ?? ""
            implicitWidth: actionLabel.implicitWidth
            implicitHeight: actionLabel.implicitHeight
            Accessible.name: text
            onClicked: root.actionTriggered()

            contentItem: LFText {
                id: actionLabel
                size: 11.5
                weight: Font.DemiBold
                color: LFTheme.lfLink
                text: action.text
            }
        }
    }
}
