import QtQuick
import Corvane.UI

// The note card of a finished scene: serif italic text of at most two lines, shrunk down
// to 0.7 of its size before it is cut, on mint (or peach when it needs attention).
Item {
    id: root

    property string text: ""
    property real k: 1
    property real tilt: 0
    property real noteWidth: 150
    property bool needsAttention: false

    width: noteWidth * k
    height: 64 * k
    rotation: tilt

    LFShadow {
        anchors.fill: parent
        cornerRadius: 8 * root.k
        radius: 9 * root.k
        offsetY: 8 * root.k
        color: Qt.rgba(0, 0, 0, 0.22)
    }
    Rectangle {
        anchors.fill: parent
        radius: 8 * root.k
        color: root.needsAttention ? "#FCE3D3" : "#DDF1E6"
    }
    // Two lines at full size: a longer text shrinks until it fits in two lines (three
    // would need less than 0.7 of the size) and is cut at 0.7.
    FontMetrics {
        id: fullSize
        font.family: LFTheme.serifFamily
        font.italic: true
        font.pixelSize: Math.max(1, 17 * root.k)
    }
    Text {
        objectName: "noteText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8 * root.k
        anchors.rightMargin: 8 * root.k
        anchors.verticalCenter: parent.verticalCenter
        height: Math.min(2 * fullSize.lineSpacing, root.height - 12 * root.k)
        text: root.text
        textFormat: Text.PlainText
        font.family: LFTheme.serifFamily
        font.italic: true
        font.pixelSize: Math.max(1, 17 * root.k)
        fontSizeMode: Text.Fit
        minimumPixelSize: Math.max(1, Math.floor(0.7 * 17 * root.k))
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.needsAttention ? "#8E3A07" : "#0F5A36"
    }
}
