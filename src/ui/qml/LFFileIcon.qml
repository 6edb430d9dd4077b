import QtQuick
import Corvane.UI

// A drawn document icon for a file extension: a page with a folded corner, the kind's glyph
// in its colour and, from a width of 40 points, a tag with the extension in capitals.
Item {
    id: root

    // Without its dot, in any letter case; may be empty.
    property string fileExtension: ""

    // The page keeps a width-to-height ratio of 0.81 inside the space offered.
    readonly property real pageWidth: Math.min(width, height * 0.81)
    readonly property real pageHeight: pageWidth / 0.81
    readonly property var layout: LFIcons.fileIconLayout(fileExtension, pageWidth, pageHeight)
    readonly property color tint: LFIcons.fileTint(fileExtension)

    implicitWidth: 32.4
    implicitHeight: 40
    Accessible.ignored: true

    Item {
        id: page
        visible: root.layout.drawable
        width: root.pageWidth
        height: root.pageHeight
        anchors.centerIn: parent

        readonly property real w: width
        readonly property real h: height
        readonly property real r: 0.14 * w

        LFShadow {
            anchors.fill: parent
            cornerRadius: page.r
            radius: root.layout.large ? 6 : 2
            offsetY: root.layout.large ? 4 : 1
            color: Qt.rgba(0, 0, 0, root.layout.large ? 0.10 : 0.06)
        }

        LFFilePageShape {
            anchors.fill: parent
            pagePath: root.layout.pagePath
            foldPath: root.layout.foldPath
        }

        LFGlyphShape {
            objectName: "fileGlyph"
            width: page.w * 0.5
            height: page.w * 0.5
            x: page.w * 0.5 - width / 2
            y: page.h * 0.56 - height / 2
            strokePath: LFIcons.fileGlyph(root.fileExtension)
            strokeColor: root.tint
            lineWidth: root.layout.glyphLineWidth
        }

        Rectangle {
            objectName: "extensionTag"
            visible: root.layout.tagText.length > 0
            x: -0.1 * page.w
            y: 0.72 * page.h
            width: tagText.implicitWidth + 0.16 * page.w
            height: tagText.implicitHeight + 0.06 * page.w
            radius: 0.08 * page.w
            color: root.tint

            // Only an icon large enough for its tag makes the tag's text.
            Loader {
                id: tagText
                anchors.centerIn: parent
                active: parent.visible
                sourceComponent: LFText {
                    text: root.layout.tagText
                    size: Math.max(root.layout.tagFontSize, 1)
                    weight: Font.Bold
                    family: LFTheme.monoFamily
                    color: "white"
                }
            }
        }
    }
}
