import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.VevirOduz

// One disc of the bubbles drawing: a shaded circle in the slice's tone when hovered, its item's
// icon and, when there is room, its title and size. The disc comes from the drawing's state, its
// roles read as fields: slice, r, opensFolder, sizeText, toolTip, accessibleName, showsLabel,
// iconWidth, spacing, titleFontSize, sizeFontSize.
Item {
    id: root

    required property var disc
    property SpaceMapHoverState hover: SpaceMapHoverState {}
    property var open: function(item) {}

    readonly property var slice: disc.slice
    readonly property real r: disc.r
    readonly property bool hasItem: slice.hasItem
    readonly property bool isHovered: hover.hoveredID === slice.id
    readonly property bool dimmed: hover.hoveredID.length > 0 && !isHovered
    readonly property color highlight: LFTheme.dark ? Qt.rgba(52 / 255, 52 / 255, 58 / 255, 1) : "white"

    property real dimAmount: dimmed ? 1 : 0
    Behavior on dimAmount { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }

    // The colour with its saturation scaled, against its own luminance.
    function saturated(colour, amount) {
        const grey = 0.2126 * colour.r + 0.7152 * colour.g + 0.0722 * colour.b
        return Qt.rgba(grey + (colour.r - grey) * amount, grey + (colour.g - grey) * amount,
                       grey + (colour.b - grey) * amount, colour.a)
    }
    function withAlpha(colour, alpha) {
        return Qt.rgba(colour.r, colour.g, colour.b, alpha)
    }

    width: 2 * r
    height: 2 * r
    opacity: 1 - 0.4 * dimAmount
    containmentMask: QtObject {
        function contains(point: point): bool {
            const dx = point.x - root.r
            const dy = point.y - root.r
            return dx * dx + dy * dy <= root.r * root.r
        }
    }

    Accessible.role: disc.opensFolder ? Accessible.Button : Accessible.StaticText
    Accessible.name: disc.accessibleName
    ToolTip.visible: pointer.hovered
    ToolTip.text: disc.toolTip
    ToolTip.delay: 600

    HoverHandler {
        id: pointer
        onHoveredChanged: {
            if (hovered)
                root.hover.hoveredID = root.slice.id
            else if (root.hover.hoveredID === root.slice.id)
                root.hover.hoveredID = ""
        }
    }
    TapHandler {
        onTapped: {
            if (root.disc.opensFolder)
                root.open(root.slice.item)
        }
    }

    Item {
        objectName: "bubbleDisc"
        anchors.fill: parent

        readonly property real saturation: 1 - 0.6 * root.dimAmount
        readonly property color toneTop: root.saturated(root.slice.top, saturation)
        readonly property color toneBottom: root.saturated(root.slice.bottom, saturation)

        LFShadow {
            anchors.fill: parent
            cornerRadius: root.r
            radius: root.isHovered ? 0.3 * root.r : 0.18 * root.r
            offsetY: 0.12 * root.r
            color: root.isHovered ? root.withAlpha(parent.toneBottom, 0.45) : Qt.rgba(0, 0, 0, 0.14)
        }
        LFPaintedPath {
            anchors.fill: parent
            fillGradient: LFPathGradient {
                kind: LFPathGradient.Radial
                centerX: 0.35 * root.width
                centerY: 0.28 * root.height
                centerRadius: 1.4 * root.r
                focalX: centerX
                focalY: centerY
                focalRadius: 0
                LFPathGradientStop { position: 0; color: root.highlight }
                LFPathGradientStop {
                    position: 0.5
                    color: root.isHovered ? root.withAlpha(root.slice.top, 0.35)
                                          : (LFTheme.dark ? "#141416" : "#FAFAF8")
                }
                LFPathGradientStop {
                    position: 1
                    color: root.isHovered ? root.withAlpha(root.slice.top, 0.6)
                                          : (LFTheme.dark ? "#26262A" : "#EFEFEB")
                }
            }
            path: LFPathData.angleArc(root.r, root.r, root.r, root.r, 0, 360)
        }
        // The border lies inside the edge.
        Rectangle {
            objectName: "bubbleBorder"
            readonly property real lineWidth: root.isHovered ? 3 : 1
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: lineWidth
            border.color: root.isHovered ? parent.toneBottom
                                         : (LFTheme.dark ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(0, 0, 0, 0.05))
        }
    }

    Column {
        objectName: "bubbleLabel"
        anchors.centerIn: parent
        spacing: root.disc.spacing

        Loader {
            objectName: "bubbleIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.disc.iconWidth
            height: root.disc.iconWidth
            sourceComponent: root.hasItem ? itemIcon : otherIcon
        }
        LFText {
            objectName: "bubbleTitle"
            visible: root.disc.showsLabel
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, 1.5 * root.r)
            text: root.slice.title
            textFormat: Text.PlainText
            size: root.disc.titleFontSize
            weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
        LFText {
            objectName: "bubbleSize"
            visible: root.disc.showsLabel
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.disc.sizeText
            size: root.disc.sizeFontSize
            family: LFTheme.monoFamily
            color: LFTheme.lfSecondaryText
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }

    Component {
        id: itemIcon

        SpaceMapItemIcon {
            objectName: "bubbleItemIcon"
            item: root.slice.item
        }
    }
    Component {
        id: otherIcon

        LFFolderIcon {
            objectName: "bubbleOtherIcon"
            kind: "plain"
            Accessible.ignored: true
        }
    }
}
