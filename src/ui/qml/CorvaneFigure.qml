import QtQuick
import Corvane.UI

// The mascot figure, drawn from its paths by the figure painter. It fills the frame it is
// given (in the top-left square of a frame that is not square) and is pure decoration.
FuzzleFigureItem {
    eyes: FuzzleEyes.Sleepy
    Accessible.ignored: true
}
