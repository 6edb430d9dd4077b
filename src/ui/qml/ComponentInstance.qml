import QtQuick

// One instance of a caller's component, sized to this item and built again when the
// component changes or rebuild() is called. Made with the component's own createObject,
// so components from files with bound component behaviour work (a Loader of Qt 6.4
// refuses them).
Item {
    id: root

    property Component component
    property Item item: null
    // Called with each new instance, before it is shown.
    property var prepare: null

    property bool completed: false

    implicitWidth: item ? item.implicitWidth : 0
    implicitHeight: item ? item.implicitHeight : 0

    function rebuild() {
        if (item) {
            item.visible = false
            item.destroy()
            item = null
        }
        if (!completed || !component)
            return
        const made = component.createObject(root)
        if (!made)
            return
        made.width = Qt.binding(() => root.width)
        made.height = Qt.binding(() => root.height)
        if (typeof prepare === "function")
            prepare(made)
        item = made
    }

    onComponentChanged: rebuild()
    Component.onCompleted: {
        completed = true
        rebuild()
    }
}
