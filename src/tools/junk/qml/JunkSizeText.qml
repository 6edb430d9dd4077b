import QtQuick
import Corvane.UI

// The large byte count of the System Junk summary, also for the other results desks: the
// number tracked tight and the unit from the last space apart, in the caller's colour.
LFSizeFigure {}
