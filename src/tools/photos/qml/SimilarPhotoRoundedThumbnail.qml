import QtQuick
import Qt5Compat.GraphicalEffects
import Corvane.Tools.Photos

// A photo's thumbnail filling its frame, clipped to a rounded rectangle. The software renderer
// has no shader effects; there the corners stay square.
Item {
    id: root

    property url url
    property real radius: 0

    readonly property bool hasImage: thumbnail.hasImage

    PhotoThumbnailView {
        id: thumbnail
        objectName: "photoThumbnail"
        anchors.fill: parent
        url: root.url
        layer.enabled: root.radius > 0 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: thumbnail.width
                height: thumbnail.height
                radius: root.radius
            }
        }
    }
}
