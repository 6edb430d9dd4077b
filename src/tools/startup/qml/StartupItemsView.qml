pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Startup

// The Startup Items page, for both the login items and the background items routes: the start
// page, the scanning page (held for at least 2.4 s after a review starts), the failure panel and
// the results (a header with the count, the summary and the filter pills, a grid of app cards
// and the bottom bar with its action), cross-fading between them. Removing asks first; ticked
// helpers need the maintenance helper, which the bar asks for; when the removals are done a
// result card lies over the page. Everything shown comes from the two view models through the
// page model, which also keeps the page's filter, prompts and hold.
Item {
    id: root

    required property LoginItemsViewModel loginItems
    required property BackgroundItemsViewModel backgroundItems
    // The application's user defaults, where the last review is kept.
    property QtObject defaults: null

    readonly property string navigationTitle: "Startup Items"
    readonly property alias page: pageModel

    StartupItemsPageModel {
        id: pageModel
        objectName: "startupPageModel"
        loginItems: root.loginItems
        backgroundItems: root.backgroundItems
        defaults: root.defaults
        // A minimised or hidden window shows nothing either, so what the page samples stops too.
        shown: root.visible && root.Window.visibility !== Window.Minimized && root.Window.visibility !== Window.Hidden
        // The prompts are the page model's state: an alert opens when it asks.
        onConfirmsRemovalChanged: {
            if (confirmsRemoval)
                removalAlert.open()
        }
        onConfirmsHelperEnableChanged: {
            if (confirmsHelperEnable)
                helperAlert.open()
        }
    }

    LFColor { id: noteGrey; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: warning; builder: LFColor.DeskTinted; light: "#C2530B" }

    LFPageBackground {
        anchors.fill: parent
    }

    LFPhaseTransition {
        objectName: "startupPhases"
        anchors.fill: parent
        phase: pageModel.phase
        page: Component {
            Item {
                id: phasePage

                property string phase

                ComponentInstance {
                    anchors.fill: parent
                    component: phasePage.phase === "scanning" ? scanningScreen
                             : phasePage.phase === "failed" ? failedScreen
                             : phasePage.phase === "results" ? resultsScreen : startScreen
                }
            }
        }
    }

    Component {
        id: startScreen

        ToolIdlePage {
            objectName: "startupIdlePage"
            name: "Startup Items"
            hero: ToolIdleHero {
                color: "graphite"
                folderTitle: "Startup Items"
                folderSubtitle: "Starts with your Mac"
                headline: "See what starts with your Mac."
                accentWord: "starts"
                message: "Apps that open at login and helpers that keep running after you quit, grouped by the app they belong to."
                promises: ["The review only reads startup lists", "Apple\u2019s own services are left out",
                    "Nothing is removed unless you pick it"]
                actionTitle: "Review startup items"
                action: () => pageModel.startReview()
                folderValue: pageModel.folderValue
                illustration: Component {
                    PowerFolder {
                        phase: PowerFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
        }
    }

    Component {
        id: scanningScreen

        ToolScanningHero {
            objectName: "startupScanningHero"
            color: "graphite"
            folderTitle: "Startup Items"
            folderSubtitle: "Starts with your Mac"
            detail: "reading login items and launch records"
            currentLocation: "Open at Login, LaunchAgents and LaunchDaemons"
            illustration: Component {
                PowerFolder {
                    phase: PowerFolder.Reading
                }
            }
            statusTitle: "SCANNING"
            holdsStartText: false
            stopTitle: "Stop"
            stop: () => pageModel.stopReview()
        }
    }

    Component {
        id: failedScreen

        Item {
            id: failed

            LFErrorState {
                objectName: "startupFailed"
                anchors.centerIn: parent
                width: Math.min(680, Math.max(0, failed.width - 60))
                title: "Startup items could not be reviewed"
                message: pageModel.failureMessage
                onRetry: pageModel.startReview()
            }
        }
    }

    Component {
        id: resultsScreen

        Item {
            id: results
            objectName: "startupResults"

            readonly property bool hasItems: pageModel.total >= 1

            // Title, headline and summary at the leading side; the pills and start over at the
            // trailing side, on the titles' bottom line.
            Item {
                id: header
                objectName: "startupHeader"
                x: 32
                y: 26
                width: Math.max(0, results.width - 64)
                height: titles.height

                Column {
                    id: titles
                    width: Math.max(0, header.width - trailing.width - 20)

                    Text {
                        objectName: "startupTitle"
                        width: parent.width
                        text: "Startup Items"
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: LFTheme.lfPrimaryText
                        font.pixelSize: 20
                        font.weight: Font.DemiBold
                        font.letterSpacing: -0.3
                        Accessible.role: Accessible.Heading
                    }
                    Item {
                        visible: results.hasItems
                        width: 1
                        height: 10
                    }
                    Text {
                        objectName: "startupHeadline"
                        visible: results.hasItems
                        width: parent.width
                        wrapMode: Text.Wrap
                        textFormat: Text.RichText
                        color: LFTheme.lfPrimaryText
                        font.pixelSize: 26
                        font.weight: Font.DemiBold
                        font.letterSpacing: -0.5
                        text: pageModel.headlineLead + "<span style=\"font-family: '" + LFTheme.serifFamily
                              + "'; font-size: 32px; font-style: italic; font-weight: 400;\">"
                              + pageModel.headlineAccent + "</span>"
                        Accessible.role: Accessible.Heading
                        Accessible.name: pageModel.headlineLead + pageModel.headlineAccent
                    }
                    Item {
                        visible: results.hasItems
                        width: 1
                        height: 2
                    }
                    LFText {
                        objectName: "startupSummary"
                        visible: results.hasItems
                        width: parent.width
                        text: pageModel.summary
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        size: 12.5
                        color: noteGrey.value
                    }
                }

                Row {
                    id: trailing
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    spacing: 20

                    Row {
                        objectName: "startupPills"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: results.hasItems
                        spacing: 6

                        Repeater {
                            model: pageModel.pills
                            delegate: LFFilterPill {
                                required property string filter
                                required property string title
                                required count
                                required isOn

                                objectName: "pill-" + filter
                                text: title
                                onClicked: pageModel.chooseFilter(filter)
                            }
                        }
                    }
                    LFStartOverButton {
                        objectName: "startupStartOver"
                        anchors.verticalCenter: parent.verticalCenter
                        tickedCount: pageModel.selectedCount
                        isDisabled: pageModel.isRemoving
                        onStartOver: pageModel.startOver()
                    }
                }
            }

            LFText {
                id: errorLine
                objectName: "startupReadError"
                visible: pageModel.readErrorLine.length > 0
                x: 32
                y: header.y + header.height + 10
                width: Math.max(0, results.width - 64)
                height: visible ? implicitHeight : 0
                text: pageModel.readErrorLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                size: 12
                color: warning.value
            }

            readonly property real bodyTop: errorLine.visible ? errorLine.y + errorLine.height : header.y + header.height

            AppsAllClearView {
                objectName: "startupAllClear"
                visible: !results.hasItems
                x: 0
                y: results.bodyTop
                width: results.width
                height: Math.max(0, results.height - y)
                headline: "Nothing extra"
                accent: "starts with your Mac."
                message: "No apps open at login and no third-party helpers were found."
                actionTitle: "Start over"
                onAction: pageModel.startOver()
            }

            Flickable {
                id: cardScroll
                objectName: "startupCards"
                visible: results.hasItems
                // Cards scrolled up are cut this far below the summary, not at its last line; the
                // room above the first cards holds a note stuck over a card's top edge.
                y: results.bodyTop + 8
                width: results.width
                height: Math.max(0, bar.y - y)
                contentWidth: width
                contentHeight: cardGrid.y + cardGrid.height + 20
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: LFScrollBar {}

                // Adaptive columns at least 232 wide, 14 apart, in the width left by the padding.
                readonly property real gridWidth: Math.max(0, width - 64)
                readonly property int columnCount: Math.max(1, Math.floor((gridWidth + 14) / (232 + 14)))
                readonly property real cellWidth: (gridWidth - (columnCount - 1) * 14) / columnCount

                Grid {
                    id: cardGrid
                    x: 32
                    y: 26
                    columns: cardScroll.columnCount
                    columnSpacing: 14
                    rowSpacing: 14
                    verticalItemAlignment: Grid.AlignTop

                    Repeater {
                        model: pageModel.cards
                        delegate: StartupAppCard {
                            required groupId
                            required name
                            required applicationURL
                            required bundleIdentifier
                            required isUnlinked
                            required fallbackSymbol
                            required subtitle
                            required rows

                            objectName: "card-" + groupId
                            width: cardScroll.cellWidth
                            isDisabled: pageModel.isRemoving
                            showsTooltips: !resultLayer.visible
                            onLoginToggled: key => pageModel.toggleLogin(key)
                            onHelperToggled: key => pageModel.toggleHelper(key)
                            onRevealRequested: path => pageModel.reveal(path)
                        }
                    }
                }
            }

            Rectangle {
                id: bar
                objectName: "startupBar"
                visible: results.hasItems
                y: results.height - height
                width: results.width
                height: barRow.implicitHeight + 28
                color: LFTheme.lfWindow

                Rectangle {
                    width: parent.width
                    height: 1
                    color: LFTheme.lfHairline
                }

                Item {
                    id: barRow
                    x: 32
                    y: 14
                    width: Math.max(0, bar.width - 64)
                    implicitHeight: Math.max(notes.implicitHeight, actions.implicitHeight)
                    height: implicitHeight

                    Column {
                        id: notes
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, barRow.width - actions.width - 16)
                        spacing: 2

                        LFText {
                            objectName: "barFirstLine"
                            width: parent.width
                            text: pageModel.barFirstLine
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            size: 12
                            weight: pageModel.needsHelper ? Font.Medium : Font.Normal
                            color: pageModel.needsHelper ? warning.value : LFTheme.lfSecondaryText
                        }
                        LFText {
                            objectName: "barSecondLine"
                            width: parent.width
                            text: pageModel.barSecondLine
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            size: 12
                            color: LFTheme.lfSecondaryText
                        }
                    }

                    Item {
                        id: actions
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: pageModel.isRemoving ? removing.width : actionRow.width
                        implicitHeight: pageModel.isRemoving ? removing.height : actionRow.height

                        Row {
                            id: removing
                            objectName: "removingProgress"
                            visible: pageModel.isRemoving
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10

                            BusyIndicator {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 18
                                height: 18
                                running: pageModel.isRemoving
                            }
                            LFText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Removing\u2026"
                                size: 13
                                weight: Font.DemiBold
                                color: LFTheme.lfPrimaryText
                            }
                        }
                        Row {
                            id: actionRow
                            visible: !pageModel.isRemoving
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 12

                            LFText {
                                objectName: "selectedText"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: pageModel.selectedText.length > 0
                                text: pageModel.selectedText
                                textFormat: Text.PlainText
                                size: 13
                                color: noteGrey.value
                            }
                            LFPrimaryButton {
                                objectName: "barAction"
                                anchors.verticalCenter: parent.verticalCenter
                                text: pageModel.actionTitle
                                enabled: pageModel.actionEnabled
                                opacity: enabled ? 1 : 0.45
                                onClicked: pageModel.pressAction()
                            }
                        }
                    }
                }
            }
        }
    }

    // The result over the whole page once no removal runs and one completed: it scales up from
    // 0.96 and fades in with the page spring, on a faint backdrop; "Done", a click on the
    // backdrop and Escape close it.
    Item {
        id: resultLayer
        objectName: "startupResultLayer"
        anchors.fill: parent
        z: 2

        property real shown: pageModel.showsResult ? 1 : 0
        readonly property var spring: LFMotion.spring(0.45, 0.82)

        Behavior on shown {
            enabled: !LFMotion.reduceMotion
            SpringAnimation { spring: resultLayer.spring.spring; damping: resultLayer.spring.damping; epsilon: 0.005 }
        }

        visible: pageModel.showsResult || shown > 0.01
        opacity: Math.max(0, Math.min(1, shown))

        // "Done" takes the focus as the result comes, so Return and Space press it.
        readonly property bool showsResult: pageModel.showsResult
        onShowsResultChanged: if (showsResult) doneButton.forceActiveFocus()

        Shortcut {
            sequence: "Escape"
            enabled: pageModel.showsResult
            onActivated: pageModel.dismissResult()
        }

        MouseArea {
            objectName: "resultBackdrop"
            anchors.fill: parent
            // The pointer is over the result, not over the cards under it.
            hoverEnabled: true
            onClicked: pageModel.dismissResult()

            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(30 / 255, 30 / 255, 32 / 255, 0.12)
            }
        }

        Item {
            id: resultCard
            objectName: "startupResultCard"
            anchors.centerIn: parent

            // Tab and Shift+Tab stay on the result while it shows.
            LFTabFence {
                active: pageModel.showsResult
                outsideOpacity: resultLayer.opacity
                onOutsideClicked: pageModel.dismissResult()
            }
            width: 400
            height: resultColumn.implicitHeight + 24 + 28
            scale: 0.96 + 0.04 * Math.max(0, Math.min(1, resultLayer.shown))

            LFShadow {
                anchors.fill: parent
                cornerRadius: 26
                radius: 40
                offsetY: 24
                color: Qt.rgba(0, 0, 0, 0.22)
            }
            Rectangle {
                anchors.fill: parent
                radius: 26
                color: LFTheme.lfWindow
            }
            // Clicks on the card stay on it.
            MouseArea {
                anchors.fill: parent
            }

            Column {
                id: resultColumn
                x: 36
                y: 24
                width: parent.width - 72
                spacing: 14

                RestartsWithMotion {
                    objectName: "resultFolder"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 280
                    height: 250
                    // Made while the card shows, so each removal plays the picture afresh.
                    artwork: resultLayer.visible ? resultFolder : null
                }
                LFText {
                    objectName: "resultText"
                    width: parent.width
                    text: pageModel.resultText
                    textFormat: Text.PlainText
                    size: 14
                    color: noteGrey.value
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Item {
                    width: parent.width
                    height: doneButton.height + 4

                    LFPrimaryButton {
                        id: doneButton
                        objectName: "resultDone"
                        y: 4
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Done"
                        onClicked: pageModel.dismissResult()
                    }
                }
            }
        }

        Component {
            id: resultFolder

            PowerFolder {
                phase: PowerFolder.Done
                removedCount: pageModel.removedCount
            }
        }
    }

    LFAlert {
        id: removalAlert
        objectName: "removalAlert"
        title: pageModel.removalTitle
        message: pageModel.removalMessage
        confirmTitle: "Remove"
        cancelTitle: "Cancel"
        onConfirmed: pageModel.confirmRemoval()
        onClosed: pageModel.confirmsRemoval = false
    }

    LFAlert {
        id: helperAlert
        objectName: "helperAlert"
        title: "Allow Corvane\u2019s helper?"
        message: "Background helpers live in protected folders, so macOS asks you to approve Corvane\u2019s small helper once. It can only remove the helpers you pick here."
        confirmTitle: "Continue"
        cancelTitle: "Cancel"
        onConfirmed: pageModel.confirmHelperEnable()
        onClosed: pageModel.confirmsHelperEnable = false
    }
}
