import QtQuick

// Thin grips along the edges and corners of a window without a frame; pressing one hands the
// resize to the window system, which keeps the window's minimum size.
Item {
    id: root

    required property Window window
    property real grip: 5

    anchors.fill: parent
    visible: root.window.visibility !== Window.Maximized && root.window.visibility !== Window.FullScreen

    Repeater {
        model: [
            { edges: Qt.LeftEdge, shape: Qt.SizeHorCursor },
            { edges: Qt.RightEdge, shape: Qt.SizeHorCursor },
            { edges: Qt.TopEdge, shape: Qt.SizeVerCursor },
            { edges: Qt.BottomEdge, shape: Qt.SizeVerCursor },
            { edges: Qt.TopEdge | Qt.LeftEdge, shape: Qt.SizeFDiagCursor },
            { edges: Qt.BottomEdge | Qt.RightEdge, shape: Qt.SizeFDiagCursor },
            { edges: Qt.TopEdge | Qt.RightEdge, shape: Qt.SizeBDiagCursor },
            { edges: Qt.BottomEdge | Qt.LeftEdge, shape: Qt.SizeBDiagCursor }
        ]

        delegate: MouseArea {
            required property var modelData

            readonly property bool atLeft: (modelData.edges & Qt.LeftEdge) !== 0
            readonly property bool atRight: (modelData.edges & Qt.RightEdge) !== 0
            readonly property bool atTop: (modelData.edges & Qt.TopEdge) !== 0
            readonly property bool atBottom: (modelData.edges & Qt.BottomEdge) !== 0
            readonly property bool corner: (atLeft || atRight) && (atTop || atBottom)
            readonly property real span: corner ? root.grip * 3 : root.grip

            x: atRight ? root.width - span : 0
            y: atBottom ? root.height - span : 0
            width: atLeft || atRight ? span : root.width
            height: atTop || atBottom ? span : root.height
            z: corner ? 1 : 0
            cursorShape: modelData.shape
            acceptedButtons: Qt.LeftButton
            onPressed: root.window.startSystemResize(modelData.edges)
        }
    }
}
