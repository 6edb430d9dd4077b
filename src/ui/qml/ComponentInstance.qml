import QtQuick

// One instance of a caller's component, sized to this item and built again when the
// component changes or rebuild() is called. Made by the component itself, so components
// from files with bound component behaviour work (a Loader of Qt 6.4 refuses them), and
// incubated at once rather than with createObject: createObject refuses to build more than
// ten instances nested in one another's completion, which a page opened again inside the
// window's page change reaches.
Item {
    id: root

    property Component component
    property Item item: null
    // Called with each new instance, before it is shown.
    property var prepare: null
    // Given to each new instance as it is made, so its required properties are set.
    property var initialProperties: ({})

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
        const incubator = component.incubateObject(root, initialProperties, Qt.Synchronous)
        if (!incubator || incubator.status !== Component.Ready) {
            // What createObject would have said.
            console.warn("ComponentInstance: " + component.errorString())
            return
        }
        const made = incubator.object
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
