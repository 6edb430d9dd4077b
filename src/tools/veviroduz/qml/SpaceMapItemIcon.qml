import QtQuick
import Corvane.UI
import Corvane.Tools.VevirOduz

// The icon of one map item: an application bundle's own icon (a plain application icon when
// it has none), a folder of its kind, or a file of its extension. It has no size of its own.
Item {
    id: root

    property spaceMapItem item

    readonly property string look: SpaceMapItems.iconLook(item)

    Accessible.ignored: true

    Loader {
        objectName: "itemIconLoader"
        anchors.fill: parent
        sourceComponent: root.look === "application" ? applicationIcon
                       : root.look === "folder" ? folderIcon : fileIcon
    }

    Component {
        id: applicationIcon

        LFAppIcon {
            objectName: "itemApplicationIcon"
            applicationURL: root.item.url
            size: Math.min(root.width, root.height)
        }
    }
    Component {
        id: folderIcon

        LFFolderIcon {
            objectName: "itemFolderIcon"
            kind: SpaceMapItems.folderKind(root.item)
        }
    }
    Component {
        id: fileIcon

        LFFileIcon {
            objectName: "itemFileIcon"
            fileExtension: SpaceMapItems.pathExtension(root.item)
        }
    }
}
