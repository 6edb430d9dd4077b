import QtQuick
import QtQuick.Dialogs

// The folder dialog behind "add a folder to scan". It opens when the picker object asks and
// hands the answer back; it never stores anything itself.
Item {
    id: root

    // The FolderPickerPanel of the application.
    required property QtObject picker

    FolderDialog {
        id: dialog
        objectName: "scanRootFolderDialog"
        title: root.picker.title
        acceptLabel: root.picker.prompt
        // Folders only, none created from the dialog, links shown as they are.
        options: FolderDialog.ShowDirsOnly | FolderDialog.ReadOnly | FolderDialog.DontResolveSymlinks
        onAccepted: root.picker.finish(dialog.selectedFolder)
        onRejected: root.picker.cancel()
    }

    Connections {
        target: root.picker
        function onPresentationRequested() {
            // Where the request says, never the process's working folder; the dialog starts
            // there the first time and then where the user last was.
            if (root.picker.directory.toString().length > 0)
                dialog.currentFolder = root.picker.directory
            dialog.open()
            // No dialog could be shown (its implementation failed to load): answer at once
            // so the caller is not left waiting.
            if (!dialog.visible)
                root.picker.cancel()
        }
    }
}
