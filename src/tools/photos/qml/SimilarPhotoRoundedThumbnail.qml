import QtQuick
import Corvane.Tools.Photos

// A photo's thumbnail filling its frame, its corners cut round.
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
        cornerRadius: root.radius
    }
}
