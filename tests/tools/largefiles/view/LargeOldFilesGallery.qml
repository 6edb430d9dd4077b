import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.LargeFiles

// One Large & Old Files view, chosen by the test, over the window's own background. The
// results page is given the test's view model; a lone tile records its toggles in calls.
Window {
    id: gallery

    property string state: "results"
    property QtObject viewModel: null
    // Record id → URL the page's tiles resolve to; ids not listed cannot be located.
    property var urls: ({})
    property var record: ({})
    property bool isSelected: false
    property url tileUrl
    property var calls: []

    function record_(action) {
        calls = calls.concat([action])
    }

    width: 1000
    height: 760
    visible: true
    color: LFTheme.lfWindow

    Loader {
        anchors.fill: parent
        sourceComponent: gallery.state === "results" ? resultsView : tileView
    }

    Component {
        id: resultsView

        LargeOldFilesResultsView {
            objectName: "resultsView"
            viewModel: gallery.viewModel
            resolveURL: record => gallery.urls[record.id] || ""
            onChooseLocation: gallery.record_("chooseLocation")
            onMoveToTrash: gallery.record_("moveToTrash")
        }
    }

    Component {
        id: tileView

        Item {
            LargeOldFileTile {
                objectName: "loneTile"
                x: 40
                y: 40
                width: 200
                record: gallery.record
                resolveURL: record => gallery.tileUrl
                isSelected: gallery.isSelected
                toggle: () => {
                    gallery.record_("toggle")
                    gallery.isSelected = !gallery.isSelected
                }
            }
        }
    }
}
