import QtQuick
import Corvane.UI
import Corvane.Tools.Junk

// How safe a junk category is to clean: "Rebuilds itself", "Look first" or "Look only" behind
// its coloured dot, always at its own size.
LFSafetyLabel {
    property int safety: JunkResultsModel.RebuildsItself

    kind: safety === JunkResultsModel.RebuildsItself ? LFSafety.Rebuilds
        : safety === JunkResultsModel.LookFirst ? LFSafety.LookFirst : LFSafety.LookOnly
}
