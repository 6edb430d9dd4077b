pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// The icons of up to three running apps, overlapping by 28 % of their size. An app with no
// icon to show gets a plain rounded tile.
Row {
    id: root

    // Bundle URLs, one per app; an empty one draws the tile.
    property var bundles: []
    property real size: 20

    spacing: -0.28 * size
    Accessible.ignored: true

    LFColor {
        id: tileColor
        light: "#E4E4DF"
        dark: "#2C2C31"
    }

    Repeater {
        model: root.bundles.slice(0, 3)

        delegate: Item {
            id: slot
            required property var modelData
            readonly property string bundle: modelData ? modelData.toString() : ""

            width: root.size
            height: root.size

            Rectangle {
                anchors.fill: parent
                visible: icon.status !== Image.Ready
                radius: 0.22 * root.size
                color: tileColor.value
            }
            Image {
                id: icon
                anchors.fill: parent
                source: slot.bundle.length > 0 ? LFAppIdentity.bundleIconSource(slot.bundle) : ""
                sourceSize: Qt.size(root.size * 2, root.size * 2)
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
            }
        }
    }
}
