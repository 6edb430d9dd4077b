import QtQuick
import Corvane.UI

// The mascot drawn as an app icon in one of its looks: a preview of what the Dock shows. It
// draws in the largest square that fits its frame and is pure decoration.
FuzzleAppIconArtItem {
    Accessible.ignored: true
}
