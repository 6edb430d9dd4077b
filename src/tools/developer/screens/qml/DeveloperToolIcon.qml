import QtQuick
import Corvane.UI
import Corvane.Tools.Developer

// The square that stands for a developer tool: its installed application's icon, a little
// larger since application icons carry a margin, else a gradient tile with the tool's logo or
// symbol in white, over a shadow in its darker colour.
Item {
    id: root

    property int tool: DeveloperToolArt.Generic
    property real size: 28

    // Looked up whenever the icon is built; a miss is not kept.
    readonly property url application: DeveloperToolArt.installedApplication(tool)
    readonly property bool showsApplication: application.toString().length > 0 && applicationIcon.status === Image.Ready
    readonly property string logo: DeveloperToolArt.logoPath(tool)
    readonly property color topColour: DeveloperToolArt.topColour(tool)
    readonly property color bottomColour: DeveloperToolArt.bottomColour(tool)

    // A rounded square from (inset, inset), side long, as SVG path data.
    function tilePath(inset, side, radius) {
        const r = Math.min(radius, side / 2)
        const a = inset, b = inset + side
        return "M " + (a + r) + " " + a + " H " + (b - r) + " A " + r + " " + r + " 0 0 1 " + b + " " + (a + r)
             + " V " + (b - r) + " A " + r + " " + r + " 0 0 1 " + (b - r) + " " + b
             + " H " + (a + r) + " A " + r + " " + r + " 0 0 1 " + a + " " + (b - r)
             + " V " + (a + r) + " A " + r + " " + r + " 0 0 1 " + (a + r) + " " + a + " Z"
    }

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    Image {
        id: applicationIcon
        objectName: "toolApplicationIcon"
        anchors.centerIn: parent
        width: root.size * 1.12
        height: width
        visible: root.showsApplication
        source: root.application.toString().length > 0 ? LFAppIdentity.bundleIconSource(root.application) : ""
        sourceSize: Qt.size(width * 2, height * 2)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }

    Item {
        id: tile
        objectName: "toolTile"
        anchors.fill: parent
        visible: !root.showsApplication

        LFShadow {
            objectName: "toolShadow"
            anchors.fill: parent
            cornerRadius: root.size * 0.24
            radius: root.size * 0.12
            offsetY: root.size * 0.06
            color: Qt.rgba(root.bottomColour.r, root.bottomColour.g, root.bottomColour.b, 0.35)
        }
        // Filled top-leading to bottom-trailing, with a faint inner border.
        LFPaintedPath {
            objectName: "toolGradient"
            anchors.fill: parent
            strokeColor: Qt.rgba(1, 1, 1, 0.25)
            strokeWidth: 1
            fillGradient: LFPathGradient {
                x1: 0
                y1: 0
                x2: root.size
                y2: root.size
                LFPathGradientStop { position: 0; color: root.topColour }
                LFPathGradientStop { position: 1; color: root.bottomColour }
            }
            path: root.tilePath(0.5, root.size - 1, root.size * 0.24)
        }
        LFGlyphShape {
            objectName: "toolLogo"
            anchors.centerIn: parent
            width: root.size * 0.54
            height: width
            visible: root.logo.length > 0
            fillPath: root.logo
            fillColor: "white"
            strokeColor: "white"
        }
        LFSymbol {
            objectName: "toolSymbol"
            anchors.centerIn: parent
            width: root.size * 0.5
            height: width
            visible: root.logo.length === 0
            name: DeveloperToolArt.symbol(root.tool)
            pointSize: root.size * 0.42
            weight: Font.DemiBold
            color: "white"
        }
    }
}
