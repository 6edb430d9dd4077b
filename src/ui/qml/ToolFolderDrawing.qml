pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// A tool's folder picture on its start and scanning pages: the tool's own animated scene
// when it has one (started over whenever calm motion flips), else the standard folder in
// the tool's colour with its papers and a large label. Drawn in a 360 × 330 box, the
// standard folder (360 × 284) standing on its bottom edge.
Item {
    id: root

    // The tool's own scene; when set, everything else is ignored. Its root may declare
    // `property real folderInsideDrop` and `property bool folderTagHidden`.
    property Component illustration: null
    // A folder colour name.
    property string color: "orange"
    property int papers: 0
    property bool isFilling: false
    property string title
    property string subtitle
    property string value

    // Set by HeroFolderSlot and HeroFolderLayer; handed on to the tool's scene.
    property real folderInsideDrop: 0
    property bool folderTagHidden: false

    implicitWidth: 360
    implicitHeight: 330

    RestartsWithMotion {
        id: scene
        objectName: "folderIllustration"
        anchors.fill: parent
        artwork: root.illustration
        prepare: made => {
            if (made.folderInsideDrop !== undefined)
                made.folderInsideDrop = Qt.binding(() => root.folderInsideDrop)
            if (made.folderTagHidden !== undefined)
                made.folderTagHidden = Qt.binding(() => root.folderTagHidden)
        }
    }

    ComponentInstance {
        id: standard
        objectName: "standardFolder"
        // The 360 × 330 box, centred; the folder stands on its bottom edge.
        x: (root.width - 360) / 2
        y: (root.height - 330) / 2 + 330 - 284
        width: 360
        height: 284
        component: root.illustration ? null : standardFolder
    }

    Component {
        id: standardFolder

        LFFolder {
            id: folder
            color: root.color
            papers: root.papers
            isOpen: false
            isFilling: root.isFilling

            FolderLabel {
                objectName: "toolFolderLabel"
                width: folder.width
                height: folder.height * 0.66
                title: root.title
                subtitle: root.subtitle
                value: root.value
                isLarge: true
                color: folder.labelColor
            }
        }
    }
}
