import QtQuick
import Corvane.UI

// A twinkling vivuvar: after delay seconds it pulses between full and dim (a quarter
// opacity at 60 % size), one way every 0.9 s. Whether motion is reduced is read once, when
// it comes on screen; wrap it in RestartsWithMotion to follow later changes.
Item {
    id: root

    property real k: 1
    property real size: 14
    property color color: "white"
    property real delay: 0
    property bool reduceMotion: LFMotion.reducesIdleMotion

    // 0 full, 1 dim.
    property real dimming: 0

    implicitWidth: symbol.implicitWidth
    implicitHeight: symbol.implicitHeight
    width: implicitWidth
    height: implicitHeight

    LFSymbol {
        id: symbol
        anchors.centerIn: parent
        name: "vivuvar"
        pointSize: root.size * root.k
        weight: Font.Bold
        color: root.color
        opacity: 1 - 0.75 * root.dimming
        scale: 1 - 0.4 * root.dimming
    }

    SequentialAnimation {
        id: twinkle
        PauseAnimation { duration: Math.max(0, root.delay * 1000) }
        SequentialAnimation {
            loops: Animation.Infinite
            NumberAnimation { target: root; property: "dimming"; to: 1; duration: 900; easing.type: Easing.InOutQuad }
            NumberAnimation { target: root; property: "dimming"; to: 0; duration: 900; easing.type: Easing.InOutQuad }
        }
    }

    Component.onCompleted: {
        if (!reduceMotion)
            twinkle.start()
    }
}
