import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.App

// The button that opens the application menu.
AbstractButton {
    id: control

    required property AppContext context
    signal foldSidebarRequested()

    implicitWidth: 30
    implicitHeight: 26
    hoverEnabled: true
    Accessible.name: "Corvane menu"
    ToolTip.visible: hovered && !menu.visible
    ToolTip.delay: 600
    ToolTip.text: "Corvane menu"
    onClicked: menu.visible ? menu.close() : menu.open()

    background: Rectangle {
        radius: 7
        color: control.hovered || menu.visible ? Qt.rgba(0, 0, 0, LFTheme.dark ? 0 : 0.05) : "transparent"
    }
    contentItem: Item {
        LFSymbol {
            anchors.centerIn: parent
            width: 16
            height: 16
            name: "ellipsis"
            color: LFTheme.lfSecondaryText
            weight: Font.DemiBold
        }
    }

    AppMenu {
        id: menu
        objectName: "appMenu"
        y: control.height + 4
        x: control.width - width
        context: control.context
        onFoldSidebarRequested: control.foldSidebarRequested()
    }
}
