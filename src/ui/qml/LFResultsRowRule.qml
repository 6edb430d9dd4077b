import QtQuick
import Corvane.UI

// The 1-point hairline that marks the top edge of a results row, across its full width.
// Put it inside the row; it lies over the row's content.
Rectangle {
    x: 0
    y: 0
    z: 1
    width: parent ? parent.width : 0
    height: 1
    color: LFTheme.lfHairline
    Accessible.ignored: true
}
