import QtQuick
import Corvane.UI

// An installed application's icon by bundle identifier; the fallback symbol shows until the
// icon is known, and for good when the application is not installed.
Item {
    id: root

    property string bundleIdentifier: ""
    property string fallbackSystemImage: "app"
    property real size: 32

    readonly property url iconSource: bundleIdentifier.length > 0 ? LFAppIdentity.identityIconSource(bundleIdentifier) : ""
    readonly property bool showsIcon: image.status === Image.Ready

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        visible: !root.showsIcon
        radius: root.size * 0.22
        color: Qt.rgba(LFTheme.lfAccent.r, LFTheme.lfAccent.g, LFTheme.lfAccent.b, 0.12)

        LFSymbol {
            anchors.fill: parent
            anchors.margins: root.size * 0.22
            name: root.fallbackSystemImage
            color: LFTheme.lfAccent
        }
    }
    Image {
        id: image
        objectName: "identityIcon"
        anchors.fill: parent
        source: root.iconSource
        sourceSize: Qt.size(root.size * 2, root.size * 2)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        visible: root.showsIcon
    }
}
