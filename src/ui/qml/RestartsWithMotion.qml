import QtQuick
import Corvane.UI

// Builds its artwork anew whenever calmMotion flips, so pieces that start moving when
// they come on screen (a tag sticking on, a twinkle) start again when motion comes back.
// The artwork is sized to this item.
ComponentInstance {
    id: root

    property Component artwork
    property bool calmMotion: LFMotion.reducesIdleMotion

    component: artwork
    onCalmMotionChanged: rebuild()
}
