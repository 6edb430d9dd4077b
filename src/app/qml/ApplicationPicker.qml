import QtQuick
import QtQuick.Dialogs

// The file dialog behind Applications' "Choose app…". An application is a folder ending in
// ".app" here, which a file dialog would only walk into: walking into one chooses it, so it
// is picked like the single item it stands for. The dialog stores nothing itself.
Item {
    id: root

    // The FolderPickerPanel of the application.
    required property QtObject picker

    function isApplication(url) {
        return /\.app\/?$/i.test(url.toString())
    }

    FileDialog {
        id: dialog
        objectName: "applicationFileDialog"
        title: root.picker.title
        acceptLabel: root.picker.prompt
        fileMode: FileDialog.OpenFile
        nameFilters: ["Applications (*.app)"]
        options: FileDialog.ReadOnly | FileDialog.DontResolveSymlinks
        onAccepted: root.picker.finish(dialog.selectedFile)
        onRejected: root.picker.cancel()
        onCurrentFolderChanged: {
            if (visible && root.isApplication(currentFolder)) {
                // Answered first, so a rejection the closing may send finds nothing waiting.
                root.picker.finish(currentFolder)
                close()
            }
        }
    }

    Connections {
        target: root.picker
        function onPresentationRequested() {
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
