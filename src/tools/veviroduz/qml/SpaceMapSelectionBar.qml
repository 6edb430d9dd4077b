import QtQuick
import QtQuick.Layouts
import Corvane.UI
import Corvane.Tools.VevirOduz

// The bar under the map: a hairline, the notice strip while there is a receipt or an error, and
// the selection row with what is ticked, "Deselect All" and the Remove button. With nothing
// ticked the row says so beside a lock and offers no buttons.
Column {
    id: root

    required property SpaceMapRemovalModel removal

    spacing: 0

    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }

    Rectangle {
        width: root.width
        height: 1
        color: LFTheme.lfHairline
        opacity: 0.5
    }

    SpaceMapNoticeStrip {
        objectName: "noticeStrip"
        width: root.width
        // In the page's content column, like the selection row under it.
        inset: 32
        removal: root.removal
    }

    Rectangle {
        objectName: "selectionRow"
        width: root.width
        implicitHeight: row.implicitHeight + 22
        color: Qt.rgba(LFTheme.lfWindow.r, LFTheme.lfWindow.g, LFTheme.lfWindow.b, 0.85)

        RowLayout {
            id: row
            // In the page's content column, edge to edge with the cards above.
            x: 32
            y: 11
            width: parent.width - 64
            spacing: 12

            LFSymbol {
                objectName: "selectionSymbol"
                Layout.alignment: Qt.AlignVCenter
                name: root.removal.hasSelection ? "checkmark.circle.fill" : "lock.shield"
                color: root.removal.hasSelection ? LFTheme.lfInk : green.value
                pointSize: 18
            }
            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2

                Text {
                    objectName: "selectionSummary"
                    width: parent.width
                    text: root.removal.selectionSummary
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: LFTheme.lfPrimaryText
                    font.pixelSize: LFTheme.fontCallout
                    font.weight: Font.DemiBold
                }
                Text {
                    width: parent.width
                    text: "System files, Library and hidden files stay protected. Apps go with their own data; caches open the tool that clears them."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: LFTheme.lfSecondaryText
                    font.pixelSize: LFTheme.fontCaption
                }
            }
            SpaceMapTextButton {
                objectName: "deselectAll"
                Layout.alignment: Qt.AlignVCenter
                visible: root.removal.hasSelection
                text: "Deselect All"
                onClicked: root.removal.deselectAll()
            }
            LFPrimaryButton {
                objectName: "removeButton"
                Layout.alignment: Qt.AlignVCenter
                visible: root.removal.hasSelection
                systemImage: "trash"
                text: root.removal.removeTitle
                enabled: root.removal.canRemove
                opacity: enabled ? 1 : 0.4
                onClicked: root.removal.requestRemoval()
            }
        }
    }
}
