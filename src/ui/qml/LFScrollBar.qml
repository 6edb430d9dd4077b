import QtQuick
import QtQuick.Controls

// The scroll bar of a list or a scrolling column: shown whenever there is more to scroll to,
// also at rest, so a person sees that there is more without touching it; gone when all fits.
ScrollBar {
    // What rows beside the bar leave free for it while it shows, so it stands over none of them.
    readonly property real room: policy === ScrollBar.AlwaysOn ? width + 4 : 0

    policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
}
