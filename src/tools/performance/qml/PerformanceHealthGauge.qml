import QtQuick
import Corvane.UI

// The health ring: a pale disc in the grade's colour, the ring from just past the top round to
// the grade's end fraction, clockwise, and the grade's symbol in the middle. Decoration only.
Item {
    id: root

    property color tint: LFTheme.lfGreen
    property real endFraction: 1.0
    property string symbol: "checkmark"

    // The ring starts a little past the top, so even a full grade shows where it begins.
    readonly property real startFraction: 0.08

    implicitWidth: 92
    implicitHeight: 92
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.13)
        antialiasing: true
    }
    LFPaintedPath {
        objectName: "healthRing"
        anchors.fill: parent
        anchors.margins: 9
        // The grade's fraction may sweep; each step is drawn for this ring alone.
        shared: false
        strokeColor: root.tint
        strokeWidth: 8
        capStyle: Qt.RoundCap
        joinStyle: Qt.MiterJoin
        // Zero degrees lies at three o'clock; the ring is measured from twelve.
        path: LFPathData.angleArc((root.width - 18) / 2, (root.height - 18) / 2, (root.width - 18) / 2,
                                  (root.height - 18) / 2, -90 + 360 * root.startFraction,
                                  360 * Math.max(0, root.endFraction - root.startFraction))
    }
    LFSymbol {
        objectName: "healthSymbol"
        anchors.centerIn: parent
        name: root.symbol
        pointSize: 29
        weight: Font.DemiBold
        color: root.tint
    }
}
