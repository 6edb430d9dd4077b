import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.VevirOduz

// A small capsule naming the tool that takes an item, with an arrow. Whoever places it shows
// it only when the item may be handed off; a click runs chipAction.
T.AbstractButton {
    id: control

    // The stored value of the route, as the item's handoff.
    property string route: ""
    property spaceMapItem item
    // AbstractButton already has an "action".
    property var chipAction: function() {}

    readonly property string routeTitle: SpaceMapItems.routeTitle(route)

    leftPadding: 7
    rightPadding: 7
    topPadding: 3
    bottomPadding: 3
    // Always at its ideal size: never cut or wrapped.
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    width: implicitWidth
    height: implicitHeight
    hoverEnabled: true

    Accessible.name: SpaceMapItems.handOffChipLabel(item.displayName || "", route)
    ToolTip.visible: hovered && (item.safetyDetail || "").length > 0
    ToolTip.text: item.safetyDetail || ""
    ToolTip.delay: 600

    onClicked: control.chipAction()

    LFColor {
        id: capsuleColor
        light: "#EFEEE9"
        dark: "#26262A"
    }

    contentItem: Row {
        spacing: 3

        LFText {
            objectName: "chipTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: control.routeTitle
            size: 10.5
            weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
            maximumLineCount: 1
        }
        LFSymbol {
            objectName: "chipArrow"
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.up.right"
            pointSize: 8
            weight: Font.Bold
            color: LFTheme.lfPrimaryText
        }
    }

    background: Rectangle {
        objectName: "chipCapsule"
        radius: height / 2
        color: capsuleColor.value
    }
}
