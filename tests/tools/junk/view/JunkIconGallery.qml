import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Junk

// Category tiles at two sizes and the safety dots, for the offscreen test.
Window {
    width: 300
    height: 200
    visible: true
    color: LFTheme.lfWindow

    Row {
        spacing: 20

        JunkCategoryIcon {
            objectName: "icon32"
            category: 3
            size: 32
        }
        JunkCategoryIcon {
            objectName: "icon44"
            category: 10
            size: 44
        }
        JunkSizeText {
            objectName: "sizeText"
            bytes: 1230000000
        }
        JunkSafetyDot {
            objectName: "lookFirstDot"
            safety: JunkResultsModel.LookFirst
        }
    }
}
