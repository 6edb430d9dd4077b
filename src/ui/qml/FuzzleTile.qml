import QtQuick
import Corvane.UI

// One style in the style picker's strip: its little figure, which hops each time the tile's
// selection changes, over the style's title. A click, Space or Return once Tab has reached it,
// or the accessibility press, says `picked`.
Item {
    id: root

    property int style: FuzzleLook.Coral
    property bool isSelected: false
    signal picked()
    property bool isHovered: hover.hovered
    // The figure's hover lift and growth, on a spring of response 0.3 s, damping 0.55.
    readonly property var hoverSpring: LFMotion.spring(0.3, 0.55)
    property real hoverAmount: isHovered ? 1 : 0
    Behavior on hoverAmount {
        SpringAnimation { spring: root.hoverSpring.spring; damping: root.hoverSpring.damping; epsilon: 0.001 }
    }

    implicitWidth: 70
    implicitHeight: column.implicitHeight + 14

    Accessible.role: Accessible.Button
    Accessible.name: FuzzleLookNames.styleTitle(root.style)
    Accessible.selected: root.isSelected
    Accessible.onPressAction: root.picked()
    Accessible.focusable: true

    activeFocusOnTab: true
    Keys.onSpacePressed: root.picked()
    Keys.onReturnPressed: root.picked()
    Keys.onEnterPressed: root.picked()

    LFColor { id: tileFill; light: "#F6F6F3"; dark: "#1F1F23" }
    LFColor { id: tileOutline; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.03); dark: Qt.rgba(1, 1, 1, 0.042) }

    ContinuousRoundedRectItem {
        objectName: "tileBackground"
        anchors.fill: parent
        radius: 14
        color: root.isSelected ? LFTheme.lfCard : tileFill.value
        strokeColor: root.isSelected ? LFTheme.lfContrast : tileOutline.value
        strokeWidth: root.isSelected ? 2 : 1
    }

    Column {
        id: column
        y: 8
        width: 70
        spacing: 5

        Item {
            objectName: "tileFigureFrame"
            width: 30
            height: 30
            anchors.horizontalCenter: parent.horizontalCenter
            transform: [
                Translate { y: -2 * root.hoverAmount },
                Scale {
                    origin.x: 15
                    origin.y: 15
                    xScale: 1 + 0.05 * root.hoverAmount
                    yScale: 1 + 0.05 * root.hoverAmount
                }
            ]

            FuzzleSquashAnimator {
                id: hop
                objectName: "tileHop"
                motion: FuzzleSquashAnimator.Hop
                trigger: root.isSelected ? 1 : 0
            }

            BlinkingFuzzle {
                objectName: "tileFigure"
                anchors.fill: parent
                style: root.style
                happy: root.isSelected
                transform: [
                    Scale { origin.x: 15; origin.y: 30; xScale: hop.xScale; yScale: hop.yScale },
                    Translate { y: hop.lift }
                ]
            }
        }

        Text {
            objectName: "tileTitle"
            width: parent.width
            leftPadding: 5
            rightPadding: 5
            horizontalAlignment: Text.AlignHCenter
            text: FuzzleLookNames.styleTitle(root.style)
            font.pixelSize: 10
            font.weight: root.isSelected ? Font.DemiBold : Font.Medium
            color: root.isSelected ? LFTheme.lfPrimaryText : LFTheme.lfSecondaryText
            elide: Text.ElideNone
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
        }
    }

    // Only Tab gives a tile the focus, so the outline shows whenever it has it.
    LFFocusRing {
        cornerRadius: 14
        shown: root.activeFocus
    }

    HoverHandler { id: hover }
    TapHandler {
        objectName: "tileTap"
        onTapped: root.picked()
    }
}
