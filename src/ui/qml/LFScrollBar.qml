import QtQuick
import QtQuick.Controls

// The scroll bar of a list or a scrolling column: shown whenever there is more to scroll to,
// also at rest, so a person sees that there is more without touching it; gone when all fits.
ScrollBar {
    policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
}
