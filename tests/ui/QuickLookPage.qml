import QtQuick
import QtQuick.Window
import Corvane.UI

// A page that previews files the way every tool's page does, through the shared controller.
Window {
    id: page

    function preview(url) {
        LumenfoldQuickLookController.preview(url)
    }

    width: 200
    height: 120
    visible: true
    color: LFTheme.lfWindow
}
