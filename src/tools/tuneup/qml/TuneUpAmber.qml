import Corvane.UI

// The ink of the Tune-up page's amber notes ("blinks once" and the like), on all three pages.
LFColor {
    builder: LFColor.TwinHex
    light: "#8A5A08"
    dark: "#CAB590"
    opacity: 1
}
