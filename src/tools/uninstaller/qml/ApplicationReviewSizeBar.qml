pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Uninstaller

// The application's size as one capsule per place, largest first, each in its folder's colour
// and never narrower than 4 points.
Item {
    id: root

    required property ApplicationReview review

    implicitHeight: 10
    clip: true

    Row {
        spacing: 3

        Repeater {
            model: root.review.rows

            Rectangle {
                required property int index
                required property double sizeBytes
                required property string folderKind

                objectName: "sizeBarSegment" + index
                width: root.review.segmentWidth(root.width, sizeBytes)
                height: root.height
                radius: height / 2
                color: LFIcons.folderPalette(folderKind)[2]
            }
        }
    }
}
