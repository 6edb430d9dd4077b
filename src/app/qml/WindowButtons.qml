import QtQuick
import Corvane.UI

// Close, minimise and zoom for a window that draws its own title bar: three small dots that show
// their symbol while the pointer is over the group.
Row {
    id: root

    required property Window window

    spacing: 8

    HoverHandler {
        id: hover
    }

    Repeater {
        model: [
            { name: "close", colour: "#FF5F57", symbol: "xmark", label: "Close" },
            { name: "minimize", colour: "#FEBC2E", symbol: "minus", label: "Minimize" },
            { name: "zoom", colour: "#28C840", symbol: "plus", label: "Zoom" }
        ]

        delegate: Rectangle {
            id: button

            required property var modelData

            objectName: "windowButton-" + modelData.name
            width: 12
            height: 12
            radius: 6
            color: root.window.active ? modelData.colour : LFTheme.systemQuaternary
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.12)
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.onPressAction: button.activate()

            LFSymbol {
                anchors.centerIn: parent
                width: 8
                height: 8
                visible: hover.hovered
                name: button.modelData.symbol
                color: Qt.rgba(0, 0, 0, 0.55)
                weight: Font.Bold
            }

            TapHandler {
                onTapped: button.activate()
            }

            function activate() {
                if (modelData.name === "close")
                    root.window.close()
                else if (modelData.name === "minimize")
                    root.window.showMinimized()
                else if (root.window.visibility === Window.Maximized)
                    root.window.showNormal()
                else
                    root.window.showMaximized()
            }
        }
    }
}
