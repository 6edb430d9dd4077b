import QtQuick
import Corvane.UI
import Corvane.Tools.LargeFiles

// A tile's picture box: the backdrop, the drawn icon of the file's extension in a 34 by 42
// frame, and over it the file's picture filling the box (cropped, proportions kept), which
// fades in when it arrives. Without a URL only the icon shows.
Item {
    id: root

    property url url
    property string fileExtension: ""

    readonly property bool hasImage: request.hasImage

    clip: true

    LFColor { id: backdrop; light: "#F1F1EE"; dark: "#1F1F23" }

    LargeOldThumbnailRequest {
        id: request
        objectName: "thumbnailRequest"
        url: root.url
    }
    Rectangle {
        anchors.fill: parent
        color: backdrop.value
    }
    LFFileIcon {
        objectName: "thumbnailIcon"
        anchors.centerIn: parent
        width: 34
        height: 42
        fileExtension: root.fileExtension
    }
    LFImageView {
        id: picture
        objectName: "thumbnailPicture"
        readonly property real pictureAspect: request.imageSize.height > 0
                                              ? request.imageSize.width / request.imageSize.height : 1
        readonly property bool wider: root.height > 0 && pictureAspect > root.width / root.height
        anchors.centerIn: parent
        width: wider ? root.height * pictureAspect : root.width
        height: wider ? root.height : root.width / pictureAspect
        image: request.image
        visible: request.hasImage
        opacity: request.hasImage ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }
    }
}
