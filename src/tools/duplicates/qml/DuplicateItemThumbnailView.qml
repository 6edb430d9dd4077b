import QtQuick
import Corvane.UI
import Corvane.Tools.Duplicates

// A copy's picture, fitted into the frame its container gives it: the file's thumbnail, or its
// drawn icon when it has none, and a "doc" symbol inset by 7 while the answer is on its way.
// It asks the shared thumbnail store only while it is in a window.
Item {
    id: root

    property url url
    // For the drawn icon; without the dot.
    property string fileExtension: ""

    readonly property int status: request.status
    // Where the picture lies in the frame; empty without one.
    readonly property rect pictureRect: picture.pictureRect

    DuplicateThumbnailRequest {
        id: request
        objectName: "thumbnailRequest"
        url: root.url
    }
    LFImageView {
        id: picture
        objectName: "thumbnailPicture"
        anchors.fill: parent
        visible: request.status === DuplicateThumbnailRequest.Picture
        image: request.image
    }
    LFFileIcon {
        objectName: "thumbnailIcon"
        anchors.fill: parent
        visible: request.status === DuplicateThumbnailRequest.Icon
        fileExtension: root.fileExtension
    }
    LFSymbol {
        objectName: "thumbnailPlaceholder"
        anchors.fill: parent
        anchors.margins: 7
        visible: request.status === DuplicateThumbnailRequest.Waiting
        name: "doc"
        color: LFTheme.lfSecondaryText
    }
}
