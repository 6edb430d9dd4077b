import QtQuick
import Corvane.UI
import Corvane.Tools.Developer

// The bar under the Developer Files results: the ticked size with the places ticked to quit
// and clean, the number of kinds ticked, a note, and "Clean …", which asks first.
LFResultsActionBar {
    id: root

    required property DeveloperFilesViewState state

    objectName: "developerCleanBar"
    visible: state.showsCleanBar
    selection: "<b>" + root.state.cleanBarSummary + "</b>"
    detail: "Deleted right away, so the space is free now. Your tools rebuild what they need."
    buttonTitle: root.state.cleanButtonTitle
    isDisabled: root.state.tickedBytes <= 0
    action: () => root.state.requestCleanConfirmation()
}
