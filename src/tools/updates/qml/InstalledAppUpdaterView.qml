pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Updates

// The Updates page: the start page, the checking view, the error panel and the results (a
// summary banner over a grid of update cards, or the all-clear panel), cross-fading between
// them; handing updates off and the hand-off's report keep the results in place. The page asks
// before handing every update off and tells the user when the hand-off is done. Everything shown
// is the view model's, through the page model; the page keeps only whether its confirmation is up.
Item {
    id: root

    required property InstalledAppUpdaterViewModel viewModel

    readonly property string navigationTitle: "Updates"
    readonly property alias page: pageModel
    // The confirmation of handing every update off is showing.
    readonly property bool confirmsUpdateAll: confirmAlert.opened

    InstalledAppUpdaterPageModel {
        id: pageModel
        viewModel: root.viewModel
    }

    LFColor { id: quietText; light: "#55555A"; dark: "#B4B4BA" }

    LFPageBackground {
        anchors.fill: parent
    }

    LFPhaseTransition {
        objectName: "updatesPhases"
        anchors.fill: parent
        phase: pageModel.phase
        page: Component {
            Item {
                id: phasePage

                property string phase

                ComponentInstance {
                    anchors.fill: parent
                    component: phasePage.phase === "scanning" ? checkingScreen
                             : phasePage.phase === "failed" ? failedScreen
                             : phasePage.phase === "ready" ? resultsScreen : idleScreen
                }
            }
        }
    }

    Component {
        id: idleScreen

        ToolIdlePage {
            objectName: "updatesIdlePage"
            name: "Updates"
            hero: ToolIdleHero {
                color: "purple"
                folderTitle: "Updates"
                folderSubtitle: "Installed apps"
                headline: "Keep your apps up to date."
                accentWord: "up to date"
                message: "Your installed versions are compared with the App Store and with each developer\u2019s own update feed."
                promises: ["Versions are only checked, never downloaded", "Updates open in the app or the App Store",
                    "Signed apps are never modified"]
                actionTitle: "Check for updates"
                action: () => pageModel.scan()
                folderValue: "Not checked"
                illustration: Component {
                    SpinningArrowsFolder {
                        phase: SpinningArrowsFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
        }
    }

    Component {
        id: checkingScreen

        ToolScanningHero {
            objectName: "updatesCheckingHero"
            color: "purple"
            folderTitle: "Updates"
            folderSubtitle: "Installed apps"
            foundCount: pageModel.hasFoundCount ? pageModel.foundCount : undefined
            detail: pageModel.checkingDetail
            fraction: pageModel.hasFraction ? pageModel.fraction : undefined
            currentLocation: "App Store and developer update feeds"
            illustration: Component {
                SpinningArrowsFolder {
                    phase: SpinningArrowsFolder.Checking
                }
            }
            statusTitle: "SCANNING"
            holdsStartText: false
            stopTitle: "Stop"
            stop: () => root.viewModel.cancel()
        }
    }

    Component {
        id: failedScreen

        Item {
            id: failed

            LFErrorState {
                objectName: "updatesFailed"
                anchors.centerIn: parent
                width: Math.min(700, Math.max(0, failed.width - 60))
                title: "Application updates could not be checked"
                message: root.viewModel.failureMessage
                onRetry: pageModel.scan()
            }
        }
    }

    Component {
        id: resultsScreen

        Item {
            id: results
            objectName: "updatesResults"

            ToolHeader {
                id: header
                objectName: "updatesHeader"
                x: 32
                y: 26
                width: Math.max(0, results.width - 64)
                // 32 in from the page's edge: 16 more keep the trailing buttons clear of the
                // window's menu button.
                trailingInset: 16
                title: "Updates"
                subtitle: pageModel.subtitle
                trailing: Component {
                    Row {
                        spacing: 10

                        LFToolSearchField {
                            objectName: "updatesSearch"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: pageModel.hasCandidates
                            width: 190
                            placeholder: "Search\u2026"
                            text: root.viewModel.searchText
                            onTextChanged: {
                                if (text !== root.viewModel.searchText)
                                    root.viewModel.searchText = text
                            }
                        }
                        LFSegmentedControl {
                            objectName: "updatesSort"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: pageModel.hasCandidates
                            options: pageModel.sortOptions.map(sort => ({ value: sort, title: pageModel.sortTitle(sort) }))
                            selection: root.viewModel.sort
                            onActivated: value => root.viewModel.sort = value
                        }
                        LFStartOverButton {
                            objectName: "updatesStartOver"
                            anchors.verticalCenter: parent.verticalCenter
                            tickedCount: root.viewModel.selectedUpdaterCount
                            isDisabled: pageModel.isBusy
                            onStartOver: root.viewModel.startOver()
                        }
                    }
                }
            }

            AppsAllClearView {
                objectName: "updatesAllClear"
                visible: !pageModel.hasCandidates
                x: 0
                y: header.y + header.height
                width: results.width
                height: Math.max(0, results.height - y)
                headline: pageModel.allClearHeadline
                accent: pageModel.allClearAccent
                message: pageModel.allClearMessage
                actionTitle: "Start over"
                onAction: root.viewModel.startOver()
                illustration: Component {
                    SpinningArrowsFolder {
                        phase: pageModel.sourcesTold ? SpinningArrowsFolder.UpToDate : SpinningArrowsFolder.Idle
                    }
                }
            }

            Flickable {
                id: body
                objectName: "updatesBody"
                visible: pageModel.hasCandidates
                y: header.y + header.height
                width: results.width
                height: Math.max(0, results.height - y)
                contentWidth: width
                contentHeight: stack.y + stack.height + 28
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: LFScrollBar {}

                Column {
                    id: stack
                    x: 32
                    y: 20
                    width: Math.max(0, body.width - 64)
                    spacing: 20

                    Item {
                        id: banner
                        objectName: "updatesBanner"
                        width: parent.width
                        height: bannerRow.height + 44

                        LFCardSurface {
                            anchors.fill: parent
                            cornerRadius: 22
                        }

                        Item {
                            id: bannerRow
                            x: 26
                            y: 22
                            width: Math.max(0, banner.width - 52)
                            height: Math.max(fan.height, bannerText.implicitHeight, action.height)

                            Item {
                                id: fan
                                objectName: "iconFan"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(90, fanRow.width)
                                height: 48

                                Row {
                                    id: fanRow
                                    spacing: -14

                                    Repeater {
                                        objectName: "fanIcons"
                                        model: pageModel.fanIcons
                                        delegate: LFAppIcon {
                                            required property int index
                                            required applicationURL
                                            required bundleIdentifier
                                            objectName: "fanIcon" + index
                                            fallbackSystemImage: "app.dashed"
                                            size: 48
                                            // A removed icon's index is -1 until it goes.
                                            rotation: index >= 0 ? [-8, 2, 9][index % 3] : 0
                                        }
                                    }
                                }
                            }

                            Column {
                                id: bannerText
                                anchors.verticalCenter: parent.verticalCenter
                                x: fan.width + 24
                                width: Math.max(0, action.x - 12 - x)
                                spacing: 4

                                Row {
                                    objectName: "bannerTitle"
                                    Accessible.role: Accessible.Heading
                                    Accessible.name: titleLead.text + titleAccent.text

                                    Text {
                                        id: titleLead
                                        objectName: "bannerTitleLead"
                                        text: pageModel.bannerTitleLead
                                        textFormat: Text.PlainText
                                        color: LFTheme.lfPrimaryText
                                        font.pixelSize: 26
                                        font.weight: Font.DemiBold
                                        font.letterSpacing: -0.5
                                    }
                                    Text {
                                        id: titleAccent
                                        objectName: "bannerTitleAccent"
                                        anchors.baseline: titleLead.baseline
                                        text: pageModel.bannerTitleAccent
                                        textFormat: Text.PlainText
                                        color: LFTheme.lfPrimaryText
                                        font.family: LFTheme.serifFamily
                                        font.italic: true
                                        font.pixelSize: 32
                                        font.letterSpacing: -0.5
                                    }
                                }
                                LFText {
                                    objectName: "bannerDetail"
                                    width: parent.width
                                    text: pageModel.bannerDetail
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    size: 13
                                    color: quietText.value
                                }
                            }

                            Item {
                                id: action
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: pageModel.isOpeningUpdaters ? opening.width : updateAll.width
                                height: pageModel.isOpeningUpdaters ? opening.height : updateAll.height

                                Row {
                                    id: opening
                                    objectName: "openingUpdaters"
                                    visible: pageModel.isOpeningUpdaters
                                    spacing: 10

                                    BusyIndicator {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 18
                                        height: 18
                                        running: pageModel.isOpeningUpdaters
                                    }
                                    LFText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "Opening updaters\u2026"
                                        size: 13
                                        weight: Font.DemiBold
                                        color: LFTheme.lfPrimaryText
                                    }
                                }
                                LFPrimaryButton {
                                    id: updateAll
                                    objectName: "updateAllButton"
                                    visible: !pageModel.isOpeningUpdaters
                                    text: pageModel.updateAllTitle
                                    enabled: !pageModel.isBusy
                                    opacity: (!pageModel.isBusy) ? 1 : 0.45
                                    onClicked: confirmAlert.open()
                                }
                            }
                        }
                    }

                    LFText {
                        objectName: "unreachableSources"
                        visible: text.length > 0
                        width: parent.width
                        text: pageModel.unreachableSourcesLine
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        size: 12
                        color: LFTheme.lfSecondaryText
                    }

                    // Adaptive columns at least 270 wide, 16 apart; each row as tall as its tallest card.
                    Grid {
                        id: grid
                        objectName: "updateCards"

                        readonly property int columnCount: Math.max(1, Math.floor((stack.width + 16) / (270 + 16)))
                        readonly property real cellWidth: (stack.width - (columnCount - 1) * 16) / columnCount

                        width: stack.width
                        columns: columnCount
                        columnSpacing: 16
                        rowSpacing: 16
                        verticalItemAlignment: Grid.AlignTop

                        Repeater {
                            model: pageModel.cards
                            delegate: UpdateCard {
                                objectName: "card-" + candidateID
                                width: grid.cellWidth
                                isBusy: pageModel.isBusy
                                onUpdate: pageModel.update(candidateID)
                            }
                        }
                    }

                    LFText {
                        objectName: "updatesNoMatch"
                        visible: text.length > 0
                        width: parent.width
                        text: pageModel.noMatchText
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        size: 13
                        color: LFTheme.lfSecondaryText
                    }
                }
            }
        }
    }

    LFAlert {
        id: confirmAlert
        objectName: "updateAllAlert"
        width: 340
        title: pageModel.confirmationTitle
        message: pageModel.confirmationMessage
        confirmTitle: "Update All"
        cancelTitle: "Cancel"
        onConfirmed: pageModel.updateAll()
    }

    // Shown exactly while the hand-off's report stands; closing it any way acknowledges it.
    LFAlert {
        id: handOffAlert
        objectName: "handOffAlert"
        width: 340
        title: "Updates handed off"
        message: pageModel.handOffMessage
        confirmTitle: "OK"
        hasCancel: false
        onClosed: {
            if (pageModel.isCompleted)
                root.viewModel.acknowledge()
        }
    }

    function showHandOff() {
        if (pageModel.isCompleted)
            handOffAlert.open()
        else
            handOffAlert.close()
    }

    Connections {
        target: pageModel
        function onStateChanged() {
            root.showHandOff()
        }
    }
    Component.onCompleted: showHandOff()
}
