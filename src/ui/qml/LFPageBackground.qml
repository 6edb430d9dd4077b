import QtQuick
import Corvane.UI

// The plain backdrop of a page: the window colour, hidden until the page has arrived.
Rectangle {
    // The page's arrival progress, 0 to 1; 1 outside any page change.
    property real arrival: 1

    color: LFTheme.lfWindow
    opacity: arrival < 1 ? 0 : 1
}
