import QtQuick
import Corvane.UI
import Corvane.Tools.VevirOduz

// The receipt of the last removal, else the last error, on a light wash of its tint: orange for
// an error and for a receipt of nothing moved, green otherwise. Empty without either.
Rectangle {
    id: root

    required property SpaceMapRemovalModel removal
    // Left and right of the banner.
    property real inset: 20

    implicitHeight: removal.hasNotice ? content.implicitHeight + 16 : 0
    visible: removal.hasNotice
    color: Qt.rgba(tint.value.r, tint.value.g, tint.value.b, 0.1)

    LFColor {
        id: tint
        builder: LFColor.DeskTinted
        light: root.removal.noticeIsWarning ? "#C2530B" : "#167A47"
    }

    Item {
        id: content
        x: root.inset
        y: 8
        width: root.width - 2 * root.inset
        implicitHeight: root.removal.showsReceipt ? receipt.implicitHeight : error.implicitHeight

        SpaceMapReceiptBanner {
            id: receipt
            objectName: "receiptBanner"
            width: parent.width
            visible: root.removal.showsReceipt
            movedLine: root.removal.movedLine
            hidesMovedLine: root.removal.hidesMovedLine
            skippedSummary: root.removal.skippedSummary
            onDismissed: root.removal.dismissNotice()
        }
        SpaceMapErrorBanner {
            id: error
            objectName: "errorBanner"
            width: parent.width
            visible: !root.removal.showsReceipt && root.removal.hasNotice
            message: root.removal.errorText
            onDismissed: root.removal.dismissNotice()
        }
    }
}
