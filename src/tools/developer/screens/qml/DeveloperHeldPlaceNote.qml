import QtQuick
import Corvane.UI
import Corvane.UI.Remove

// What a held place says on its row: "Quits <app>" once ticked to quit and clean, else the
// "Open" tag with, unless the app can be quit from here, how it unlocks.
Row {
    id: root

    property string appName
    property string hint
    property bool quits: false

    spacing: 6

    LFColor {
        id: openInk
        light: "#8E3A07"
        dark: "#E8A06F"
    }
    LFColor {
        id: openFill
        light: "#FBE9DC"
        dark: "#422E23"
    }
    LFColor {
        id: hintInk
        light: "#8E5A1C"
        dark: "#CCB599"
    }

    LFQuitsAppTag {
        objectName: "heldQuitsTag"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.quits
        appName: root.appName
    }
    LFResultsTag {
        objectName: "heldOpenTag"
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.quits
        title: "Open"
        ink: openInk.value
        fill: openFill.value
    }
    LFText {
        objectName: "heldHint"
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.quits && root.hint.length > 0
        text: root.hint
        textFormat: Text.PlainText
        maximumLineCount: 1
        size: 11.5
        color: hintInk.value
    }
}
