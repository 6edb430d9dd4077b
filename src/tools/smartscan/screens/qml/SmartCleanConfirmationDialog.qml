import QtQuick
import Corvane.UI.Remove
import Corvane.Tools.SmartScan

// The Smart Scan page's clean confirmation: the remove dialog over the page while the clean
// controller holds a confirmation. Put the page's content inside.
LFRemovePresenter {
    id: root

    required property SmartCleanController controller

    presentation: host.presentation

    SmartCleanConfirmationHost {
        id: host
        controller: root.controller
    }
}
