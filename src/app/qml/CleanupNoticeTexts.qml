import QtQuick

// The texts of the storage status's after-cleanup notice, kept while the notice fades out.
QtObject {
    id: texts

    // The storage status; null shows nothing.
    property QtObject storageStatus: null
    readonly property bool shown: storageStatus !== null && storageStatus.hasCleanupNotice
    property string title
    property string detail
    // What it cleared, as "70 MB".
    property string cleared

    function take() {
        if (!shown)
            return
        title = storageStatus.cleanupNotice.title
        detail = storageStatus.cleanupNoticeDetail
        cleared = storageStatus.cleanupNoticeCleared
    }
    onShownChanged: take()
    Component.onCompleted: take()
    readonly property Connections changes: Connections {
        target: texts.storageStatus
        function onCleanupNoticeChanged() { texts.take() }
    }
}
