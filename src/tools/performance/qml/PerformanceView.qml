pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane.UI
import Corvane.Tools.Performance

// The Performance page: the header with "Check again", the health card, then the observing card
// until the first measurement, and after it the metric tiles, the Low Power notice, the findings,
// the heavy apps with their quit ticks and the boost card; the review sheet; the overlay while a
// boost runs; the result in place of the content once it is done; and the failure panel while
// nothing was ever measured. The page observes while it is on screen.
Item {
    id: root

    required property PerformanceViewModel viewModel
    // Runs when the review asks for the verified cleanup: the shell shows Developer Files.
    property var openVerifiedCleanup: null

    readonly property string navigationTitle: "Performance"
    readonly property alias page: pageModel
    readonly property alias overview: overviewModel

    Component.onCompleted: root.viewModel.startMonitoring()
    Component.onDestruction: root.viewModel.stopMonitoring()

    PerformanceBoostPageModel {
        id: pageModel
        viewModel: root.viewModel
        onVerifiedCleanupRequested: {
            if (root.openVerifiedCleanup)
                root.openVerifiedCleanup()
        }
    }

    PerformanceOverviewModel {
        id: overviewModel
        viewModel: root.viewModel
        onVerifiedCleanupRequested: {
            if (root.openVerifiedCleanup)
                root.openVerifiedCleanup()
        }
    }

    LFPageBackground {
        anchors.fill: parent
    }

    ComponentInstance {
        objectName: "resultHost"
        anchors.fill: parent
        component: pageModel.showsResult ? resultComponent : null
    }
    Component {
        id: resultComponent

        PerformanceResultView {
            page: pageModel
            done: () => pageModel.finishBoost()
        }
    }

    Item {
        objectName: "failurePanel"
        anchors.fill: parent
        visible: pageModel.showsFailurePanel && !pageModel.showsResult

        LFErrorState {
            anchors.centerIn: parent
            width: Math.min(520, parent.width - 80)
            title: "Performance scan unavailable"
            message: pageModel.failureMessage
            onRetry: root.viewModel.requestRefresh()
        }
    }

    ScrollView {
        id: scroller
        objectName: "performanceContent"
        anchors.fill: parent
        visible: !pageModel.showsResult && !pageModel.showsFailurePanel
        contentWidth: availableWidth
        // Shown at rest while the column is taller than the view.
        ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff

        Item {
            width: scroller.availableWidth
            implicitHeight: sections.implicitHeight + 52

            ColumnLayout {
                id: sections
                x: (parent.width - width) / 2
                y: 26
                width: Math.max(0, Math.min(1180, parent.width - 80))
                spacing: 22

                ToolHeader {
                    Layout.fillWidth: true
                    title: "Performance"
                    subtitle: "Watches for sustained pressure, explains what matters and measures every change"
                    trailing: Component {
                        LFSecondaryButton {
                            objectName: "checkAgainButton"
                            text: "Check again"
                            systemImage: "arrow.clockwise"
                            enabled: overviewModel.canCheckAgain
                            // The button draws no disabled look of its own.
                            opacity: enabled ? 1 : 0.45
                            onClicked: root.viewModel.requestRefresh()
                        }
                    }
                }
                PerformanceHealthCard {
                    Layout.fillWidth: true
                    overview: overviewModel
                }
                PerformanceObservingCard {
                    Layout.fillWidth: true
                    visible: !pageModel.hasSnapshot
                }
                GridLayout {
                    objectName: "metricGrid"
                    Layout.fillWidth: true
                    visible: pageModel.hasSnapshot
                    columns: 4
                    columnSpacing: 14
                    rowSpacing: 14

                    Repeater {
                        model: overviewModel.tiles

                        delegate: PerformanceMetricTile {
                            objectName: "metricTile"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.minimumWidth: 10
                            // Equal shares of the row.
                            Layout.preferredWidth: 1
                        }
                    }
                }
                PerformanceLowPowerNotice {
                    Layout.fillWidth: true
                    visible: overviewModel.showsLowPowerNotice
                }
                PerformanceOpportunitiesSection {
                    Layout.fillWidth: true
                    visible: pageModel.hasSnapshot
                    overview: overviewModel
                }

                ColumnLayout {
                    objectName: "heavyAppsSection"
                    Layout.fillWidth: true
                    visible: pageModel.hasSnapshot
                    spacing: 12

                    PerformanceSectionHeader {
                        Layout.fillWidth: true
                        title: "Heavy Apps"
                        subtitle: "CPU is averaged; memory is the latest estimate"
                    }
                    LFCard {
                        Layout.fillWidth: true

                        Column {
                            id: heavyList
                            width: parent.width

                            Text {
                                objectName: "noApplications"
                                width: parent.width
                                visible: !pageModel.hasApplications
                                text: "No foreground applications were available to measure."
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: LFTheme.fontBody
                                color: LFTheme.lfSecondaryText
                            }
                            Repeater {
                                model: pageModel.heavyApplicationRows

                                delegate: Column {
                                    id: heavyRow
                                    required property int index
                                    required property int processIdentifier
                                    required property string name
                                    required property url applicationURL
                                    required property string bundleIdentifier
                                    required property string cpuText
                                    required property string memoryText
                                    required property string observedText
                                    required property string selectLabel
                                    required property bool isSelected
                                    // The list, not the parent: a row whose page is going has
                                    // none for a moment.
                                    width: heavyList.width

                                    Rectangle {
                                        objectName: "heavyAppDivider"
                                        width: parent.width
                                        height: 1
                                        visible: heavyRow.index > 0
                                        color: LFTheme.lfLine
                                    }
                                    PerformanceApplicationRow {
                                        objectName: "applicationRow"
                                        width: parent.width
                                        processIdentifier: heavyRow.processIdentifier
                                        name: heavyRow.name
                                        applicationURL: heavyRow.applicationURL
                                        bundleIdentifier: heavyRow.bundleIdentifier
                                        cpuText: heavyRow.cpuText
                                        memoryText: heavyRow.memoryText
                                        observedText: heavyRow.observedText
                                        selectLabel: heavyRow.selectLabel
                                        selected: heavyRow.isSelected
                                        onToggleRequested: processIdentifier => pageModel.toggleSelection(processIdentifier)
                                    }
                                }
                            }
                        }
                    }
                }

                LFCard {
                    objectName: "boostCard"
                    Layout.fillWidth: true
                    visible: pageModel.hasSnapshot

                    PerformanceBoostCard {
                        width: parent.width
                        page: pageModel
                    }
                }
            }
        }
    }

    PerformanceBoostingOverlay {
        anchors.fill: parent
        visible: pageModel.showsBoostingOverlay
        z: 2
    }

    PerformanceBoostReviewSheet {
        page: pageModel
    }
}
