import QtQuick
import Corvane.UI

// Draws its children with a trick's pose applied: scaled by (sx, sy), then turned by `angle`
// degrees clockwise, both about the bottom centre of its frame, then offset by (x, y). These
// only change the drawing; the frame keeps its place and size.
Item {
    id: root

    required property FuzzlePoseAnimator pose

    transform: [
        Scale {
            origin.x: root.width / 2
            origin.y: root.height
            xScale: root.pose.sx
            yScale: root.pose.sy
        },
        Rotation {
            origin.x: root.width / 2
            origin.y: root.height
            angle: root.pose.angle
        },
        Translate {
            x: root.pose.x
            y: root.pose.y
        }
    ]
}
