import QtQuick
import QtQuick.Controls as Controls
import Corvane.UI
import Corvane.Tools.Uninstaller

// What the detail column shows from the moment a removal starts until its first progress:
// a spinner and what is being done. The page puts it on its card.
Column {
    id: root

    required property RemovalReceiptModel receipt

    spacing: 14

    Controls.BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        running: root.visible
    }
    Text {
        objectName: "removalSpinnerText"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.receipt.spinnerText
        textFormat: Text.PlainText
        color: LFTheme.lfPrimaryText
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }
}
