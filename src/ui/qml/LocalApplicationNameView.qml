import QtQuick
import Corvane.UI

// An installed application's name by bundle identifier, without its ".app" ending;
// fallbackName shows when the application is not installed. Styled by the caller.
Text {
    id: root

    property string bundleIdentifier: ""
    property string fallbackName: ""

    readonly property string resolvedName: bundleIdentifier.length > 0 ? LFAppIdentity.displayName(bundleIdentifier) : ""

    text: LFAppIdentity.nameForDisplay(resolvedName.length > 0 ? resolvedName : fallbackName)
}
