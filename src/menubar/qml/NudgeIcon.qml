import QtQuick
import Corvane.UI
import Corvane.MenuBar

// A nudge's icon, 38 by 38: the application's own icon while its bundle exists, else the
// kind's symbol on its tile.
Item {
    id: root

    property string kind: "storage"
    property string appPath: ""

    readonly property url appURL: NudgeCardTexts.localFileUrl(appPath)
    readonly property bool usesApplication: appPath.length > 0 && LFAppIdentity.bundleExists(appURL)
            && appImage.status === Image.Ready
    // Glyph and tile colours by kind: [glyph light, glyph dark, tile light, tile dark].
    readonly property var tones: ({
        "storage": ["#C2530B", "#E4B291", "#FBE9DC", "#422E23"],
        "memory": ["#6F3BC8", "#6F3BC8", "#F0E8FC", "#2D2044"],
        "trash": ["#4A4A50", "#C4C4C8", "#EFEFEB", "#26262A"]
    })
    readonly property var tone: tones[kind] || tones["trash"]

    implicitWidth: 38
    implicitHeight: 38
    Accessible.ignored: true

    LFColor {
        id: glyphColour
        light: root.tone[0]
        dark: root.tone[1]
    }
    LFColor {
        id: tileColour
        light: root.tone[2]
        dark: root.tone[3]
    }

    Image {
        id: appImage
        objectName: "nudgeAppIcon"
        anchors.fill: parent
        visible: root.usesApplication
        source: root.appPath.length > 0 && LFAppIdentity.bundleExists(root.appURL)
                ? LFAppIdentity.bundleIconSource(root.appURL) : ""
        sourceSize: Qt.size(76, 76)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    ContinuousRoundedRectItem {
        objectName: "nudgeKindTile"
        anchors.fill: parent
        visible: !root.usesApplication
        radius: 12
        color: tileColour.value

        LFSymbol {
            objectName: "nudgeKindSymbol"
            anchors.centerIn: parent
            name: NudgeCardTexts.kindSymbol(root.kind)
            pointSize: 16
            weight: Font.DemiBold
            color: glyphColour.value
        }
    }
}
