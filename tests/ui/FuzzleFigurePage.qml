pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI

// Every style at every size, and one figure with its colours greyed.
Window {
    width: 14 * 40
    height: 4 * 40 + 60
    visible: true
    title: "Mascot figures"
    color: LFTheme.lfWindow

    Column {
        spacing: 8
        Repeater {
            model: [20, 24, 28, 32]
            delegate: Row {
                id: sizeRow
                required property int modelData
                spacing: 8
                Repeater {
                    model: 14
                    delegate: CorvaneFigure {
                        required property int index
                        objectName: "figure-" + sizeRow.modelData + "-" + index
                        width: sizeRow.modelData
                        height: sizeRow.modelData
                        eyes: FuzzleEyes.Open
                        style: index
                    }
                }
            }
        }
        CorvaneFigure {
            objectName: "greyed"
            width: 40
            height: 40
            style: FuzzleLook.Sky
            grey: 1
        }
    }
}
