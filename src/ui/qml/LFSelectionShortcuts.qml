import QtQuick

// The grid's two selection shortcuts: Select All (Ctrl+A) and Clear Selection (Escape).
// Select All leaves the tiles alone while a text field is being edited and selects the
// field's text instead.
Item {
    id: root

    property bool isEnabled: true

    signal selectAll()
    signal clearSelection()

    Shortcut {
        enabled: root.isEnabled
        sequences: [StandardKey.SelectAll]
        onActivated: {
            const focused = root.Window.activeFocusItem
            if (focused && focused.cursorPosition !== undefined && typeof focused.selectAll === "function")
                focused.selectAll()
            else
                root.selectAll()
        }
    }
    Shortcut {
        enabled: root.isEnabled
        sequence: "Escape"
        onActivated: root.clearSelection()
    }
}
