import QtQuick
import Corvane.UI
import Corvane.Tools.TuneUp

// Where one fix stands, as a 20-point round mark: the turning ring while it runs (whatever it
// came to before), a green check, a grey minus, an orange "!", or a dashed ring while it
// waits. Read out as one word.
Item {
    id: root

    // "done", "skipped", "failed", or empty while the fix has no result.
    property string outcome: ""
    property bool isNow: false

    readonly property string look: isNow ? "running" : (outcome.length > 0 ? outcome : "waiting")
    readonly property string accessibleLabel: ({
        "running": "Running",
        "done": "Done",
        "skipped": "Skipped",
        "failed": "Didn\u2019t work",
        "waiting": "Waiting"
    })[look] || "Waiting"

    readonly property string doneSymbol: "checkmark"
    readonly property string skippedSymbol: "minus"
    readonly property bool showsCheck: look === "done"

    implicitWidth: 20
    implicitHeight: 20
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibleLabel

    LFColor { id: doneFill; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: skippedFill; light: "#EFEFEC"; dark: "#26262A" }
    LFColor { id: failedFill; light: "#FCE3D3"; dark: "#442E23" }
    LFColor { id: failedInk; light: "#8E3A07"; dark: "#E8A06F" }
    LFColor { id: waitingEdge; light: "#C4C4BE"; dark: "#45454B" }

    TuneUpSpinner {
        objectName: "stateSpinner"
        anchors.centerIn: parent
        visible: root.look === "running"
    }

    Rectangle {
        objectName: "stateDisc"
        anchors.centerIn: parent
        width: 20
        height: 20
        radius: 10
        visible: root.look === "done" || root.look === "skipped" || root.look === "failed"
        color: root.look === "done" ? doneFill.value : root.look === "failed" ? failedFill.value : skippedFill.value

        LFSymbol {
            objectName: "stateSymbol"
            anchors.centerIn: parent
            visible: root.look === "done" || root.look === "skipped"
            name: root.showsCheck ? root.doneSymbol : root.skippedSymbol
            pointSize: 9
            weight: Font.ExtraBold
            color: root.showsCheck ? "white" : LFTheme.lfTertiaryText
        }
        Text {
            objectName: "stateBang"
            anchors.centerIn: parent
            visible: root.look === "failed"
            text: "!"
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.ExtraBold
            color: failedInk.value
        }
    }

    // The waiting ring, stroked inside its edge: 3 on, 3 off.
    LFPaintedPath {
        objectName: "stateWaitingRing"
        anchors.fill: parent
        visible: root.look === "waiting"
        strokeColor: waitingEdge.value
        strokeWidth: 1.5
        // In line widths: 3 points on, 3 off.
        dashPattern: [2, 2]
        path: LFPathData.angleArc(10, 10, 10 - 0.75, 10 - 0.75, 0, 360)
    }
}
