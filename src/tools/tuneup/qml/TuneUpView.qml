import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.TuneUp

// The Tune-up route's page: the page background, and over it a scrolling column no wider than
// 1100 points, centred, holding the Tune-up page. While it is on screen the model's helper
// status is asked again each time the application becomes active and its memory reading is
// kept current.
Item {
    id: root

    required property TuneUpModel model

    readonly property string navigationTitle: "Tune-up"

    TuneUpPageModel {
        id: pageModel
        objectName: "tuneUpPageModel"
        tuneUp: root.model
        // A minimised or hidden window shows nothing either, so what the page samples stops too.
        shown: root.visible && root.Window.visibility !== Window.Minimized && root.Window.visibility !== Window.Hidden
    }

    LFPageBackground {
        anchors.fill: parent
    }

    Flickable {
        id: scroller
        objectName: "tuneUpScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: 26 + page.height + 22
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: LFScrollBar {}

        TuneUpPage {
            id: page
            objectName: "tuneUpPage"
            // The padded column is at most 1100 wide, so the page at most 1020.
            x: (scroller.width - width) / 2
            y: 26
            width: Math.max(0, Math.min(scroller.width, 1100) - 80)
            height: implicitHeight
            minHeight: Math.max(0, scroller.height - 26 - 22)
            pageModel: pageModel
        }
    }
}
