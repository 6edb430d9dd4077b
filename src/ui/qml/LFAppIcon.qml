import QtQuick
import Corvane.UI

// An application's icon from its bundle, else from its bundle identifier, else a drawn
// symbol on a soft square (also while the identifier's icon is not known yet).
Item {
    id: root

    property url applicationURL
    property string bundleIdentifier: ""
    property string fallbackSystemImage: "app"
    property real size: 32

    readonly property bool usesBundle: applicationURL.toString().length > 0 && LFAppIdentity.bundleExists(applicationURL)
    readonly property bool usesIdentity: !usesBundle && bundleIdentifier.length > 0

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    LFColor {
        id: symbolColor
        light: "#4A4A50"
        dark: "#C4C4C8"
    }
    LFColor {
        id: tileColor
        light: "#ECECE8"
        dark: "#26262A"
    }

    Image {
        id: bundleImage
        objectName: "bundleIcon"
        anchors.fill: parent
        visible: root.usesBundle && status === Image.Ready
        source: root.usesBundle ? LFAppIdentity.bundleIconSource(root.applicationURL) : ""
        sourceSize: Qt.size(root.size * 2, root.size * 2)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    // Only an icon that was found: an app registered for no icon shows the drawn tile below.
    LocalApplicationIconView {
        id: identityView
        objectName: "identityIconView"
        anchors.fill: parent
        visible: root.usesIdentity && showsIcon
        bundleIdentifier: root.usesIdentity ? root.bundleIdentifier : ""
        fallbackSystemImage: root.fallbackSystemImage
        size: root.size
    }
    // Also shown for a bundle that declares no icon this host can draw.
    Rectangle {
        objectName: "drawnIcon"
        anchors.fill: parent
        visible: !identityView.visible && !bundleImage.visible
        radius: root.size * 0.24
        color: tileColor.value

        LFSymbol {
            anchors.centerIn: parent
            name: root.fallbackSystemImage
            pointSize: root.size * 0.42
            weight: Font.Medium
            color: symbolColor.value
        }
    }
}
