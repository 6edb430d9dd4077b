import QtQuick
import QtQuick.Window
import Corvane.UI

// A button, a list of rows the keyboard reaches and a button after it, over the window's
// keyboard outline. The list makes its rows only as they come into view.
Window {
    width: 400
    height: 600
    visible: true
    color: LFTheme.lfWindow

    LFKeyboardFocus {}

    Column {
        spacing: 8

        LFSecondaryButton { objectName: "before"; text: "Before" }
        ListView {
            id: rows
            objectName: "rows"
            width: 300
            height: 200
            clip: true
            cacheBuffer: 0
            model: 40
            delegate: Item {
                required property int index
                width: rows.width
                height: 40
                LFClickArea {
                    objectName: "row" + parent.index
                    anchors.fill: parent
                }
            }
        }
        LFSecondaryButton { objectName: "after"; text: "After" }
    }
}
