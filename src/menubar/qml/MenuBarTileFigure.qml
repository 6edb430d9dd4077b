import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.MenuBar

// What a tile holds: the figure line and one line under it, with a text button at its end for
// the tiles that lead to a tool. `figure` is one of MenuBarViews' tile values.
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

    RowLayout {
        width: root.width
        spacing: 6

        Item {
            id: detailSlot
            Layout.fillWidth: true
            implicitHeight: root.monospacedDetail ? monoDetail.implicitHeight : plainDetail.implicitHeight

            LFText {
                id: plainDetail
                objectName: "tileDetail"
                visible: !root.monospacedDetail
                width: parent.width
                size: 11
                color: LFTheme.lfSecondaryText
                text: root.figure.detail ?? ""
                elide: Text.ElideRight
                maximumLineCount: 1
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
        Item {
            visible: action.visible
            Layout.minimumWidth: 4
            Layout.preferredWidth: 4
        }
        T.AbstractButton {
            id: action
            objectName: "tileAction"
            visible: (root.figure.action ?? "").length > 0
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
