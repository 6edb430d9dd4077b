import QtQuick
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Corvane.UI

// Film grain over the item below: its grey image tiled one image pixel to a device pixel,
// unsmoothed, blended as an overlay or multiplied (specks), at strength. Where the image could
// not be made, the item below shows as it is. Takes no clicks and is hidden from accessibility.
Item {
    id: root

    // "overlay" or "specks".
    property string kind: "overlay"
    property Item below: null
    property real strength: 1

    readonly property bool drawn: grainImage.status === Image.Ready
    readonly property real devicePixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1

    Accessible.ignored: true

    Item {
        id: grain
        anchors.fill: parent
        visible: false

        Image {
            id: grainImage
            objectName: "filmGrainImage"
            width: parent.width * root.devicePixelRatio
            height: parent.height * root.devicePixelRatio
            scale: 1 / root.devicePixelRatio
            transformOrigin: Item.TopLeft
            source: FilmGrainImages.url(root.kind)
            fillMode: Image.Tile
            smooth: false
            mipmap: false
        }
    }

    // Under a partial grain the item below shows through.
    ShaderEffectSource {
        anchors.fill: parent
        readonly property bool shown: !root.drawn || root.strength < 1
        visible: shown
        sourceItem: shown ? root.below : null
    }
    // Overlay is hard light with its two layers swapped, so the grain goes in as the source.
    Blend {
        objectName: "filmGrainBlend"
        anchors.fill: parent
        visible: root.drawn && root.strength > 0
        opacity: root.strength
        source: root.kind === "specks" ? root.below : grain
        foregroundSource: root.kind === "specks" ? grain : root.below
        mode: root.kind === "specks" ? "multiply" : "hardlight"
    }
}
