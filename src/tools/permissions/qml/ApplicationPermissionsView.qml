pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.Permissions

// The App Permissions page: the start page, the scanning page, the Full Disk Access gate, the
// failure panel and the results (the grid of kinds beside the list of the chosen kind's apps),
// cross-fading between them; taking access away, taking it back and closing the done card keep
// the results in place. The page asks before taking grants away and shows a card over the
// results afterwards: done, or why nothing was taken away, the results left as they were. Everything shown is the view model's, through the page model; the page
// keeps only whether its alert is up.
Item {
    id: root

    required property ApplicationPermissionsViewModel viewModel

    readonly property string navigationTitle: "App Permissions"
    readonly property alias page: pageModel
    // The take-away alert is showing.
    readonly property bool confirmsRevoke: revokeAlert.opened

    function closeDoneCard() {
        root.viewModel.acknowledgeCompletion()
    }

    ApplicationPermissionsPageModel {
        id: pageModel
        viewModel: root.viewModel
    }

    LFColor { id: noteGrey; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: gateCircle; light: "#ECECE8"; dark: "#26262A" }
    LFColor { id: failureAmber; builder: LFColor.DeskTinted; light: "#C2530B" }

    LFPageBackground {
        anchors.fill: parent
    }

    LFPhaseTransition {
        objectName: "permissionsPhases"
        anchors.fill: parent
        phase: pageModel.phase
        page: Component {
            Item {
                id: phasePage

                property string phase

                ComponentInstance {
                    anchors.fill: parent
                    component: phasePage.phase === "Scanning" ? scanningScreen
                             : phasePage.phase === "NeedsFullDiskAccess" ? gateScreen
                             : phasePage.phase === "Failed" ? failedScreen
                             : phasePage.phase === "Ready" ? resultsScreen : idleScreen
                }
            }
        }
    }

    Component {
        id: idleScreen

        ToolIdlePage {
            objectName: "permissionsIdlePage"
            name: "App Permissions"
            hero: ToolIdleHero {
                color: "graphite"
                folderTitle: "App Permissions"
                folderSubtitle: "Privacy access"
                headline: "See who has access to what."
                accentWord: "access"
                message: "The privacy choices macOS keeps for each app: camera, microphone, files, screen recording and more."
                promises: ["Read locally, nothing leaves your Mac", "Nothing is taken away automatically",
                    "Full Disk Access gives complete results"]
                actionTitle: "Review permissions"
                action: () => root.viewModel.requestScan()
                folderValue: "Not reviewed"
                illustration: Component {
                    AccessKeyFolder {
                        phase: AccessKeyFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
        }
    }

    Component {
        id: scanningScreen

        ToolScanningHero {
            objectName: "permissionsScanningHero"
            color: "graphite"
            folderTitle: "App Permissions"
            folderSubtitle: "Privacy access"
            detail: "reading the privacy records on this Mac"
            currentLocation: "Privacy & Security"
            illustration: Component {
                AccessKeyFolder {
                    phase: AccessKeyFolder.Reading
                }
            }
            statusTitle: "SCANNING"
            holdsStartText: false
            stopTitle: "Stop"
            stop: () => root.viewModel.cancelScan()
        }
    }

    Component {
        id: gateScreen

        Item {
            id: gate
            objectName: "permissionsGate"

            Column {
                anchors.centerIn: parent
                width: Math.max(0, gate.width - 60)
                spacing: 16

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 60
                    height: 60
                    radius: 30
                    color: gateCircle.value

                    LFSymbol {
                        anchors.centerIn: parent
                        name: "lock.shield"
                        pointSize: 26
                        weight: Font.Medium
                        color: LFTheme.lfPrimaryText
                    }
                }
                Text {
                    objectName: "gateTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    color: LFTheme.lfPrimaryText
                    font.pixelSize: 30
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.6
                    text: "Allow <span style=\"font-family: '" + LFTheme.serifFamily
                          + "'; font-size: 38px; font-style: italic; font-weight: 400;\">Full Disk Access</span>"
                    Accessible.role: Accessible.Heading
                    Accessible.name: "Allow Full Disk Access"
                }
                LFText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 520)
                    text: "macOS keeps every app\u2019s permissions in a protected file. Corvane needs Full Disk Access to read it and show you a complete list."
                    size: 13.5
                    color: LFTheme.lfSecondaryText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10
                    topPadding: 6

                    LFPrimaryButton {
                        objectName: "gateOpenSettings"
                        text: "Open Privacy settings"
                        onClicked: pageModel.openPrivacySettings()
                    }
                    LFSecondaryButton {
                        objectName: "gateCheckAgain"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Check again"
                        onClicked: root.viewModel.requestScan()
                    }
                }
                LFText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "You stay in control of the switch in System Settings."
                    size: 12
                    color: LFTheme.lfSecondaryText
                }
            }
        }
    }

    Component {
        id: failedScreen

        Item {
            id: failed

            LFErrorState {
                objectName: "permissionsFailed"
                anchors.centerIn: parent
                width: Math.min(660, Math.max(0, failed.width - 72))
                title: "Application permissions could not be reviewed"
                message: root.viewModel.failureMessage
                onRetry: root.viewModel.requestScan()
            }
        }
    }

    Component {
        id: resultsScreen

        Item {
            id: results
            objectName: "permissionsResults"

            ToolHeader {
                id: header
                objectName: "permissionsHeader"
                x: 32
                y: 26
                width: Math.max(0, results.width - 64)
                // 32 in from the page's edge: 16 more keep "Start over" clear of the window's
                // menu button.
                trailingInset: 16
                title: "App Permissions"
                subtitle: "What each app is allowed to see and do on your Mac"
                trailing: Component {
                    Row {
                        spacing: 14

                        Row {
                            objectName: "sensitiveLegend"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: pageModel.hasRecords
                            spacing: 7

                            SensitiveTag {
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            LFText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "can see your screen, files or input"
                                size: 12
                                color: noteGrey.value
                            }
                        }
                        LFStartOverButton {
                            objectName: "permissionsStartOver"
                            tickedCount: pageModel.selectedCount
                            isDisabled: pageModel.isRevoking
                            onStartOver: root.viewModel.reset()
                        }
                    }
                }
            }

            AppsAllClearView {
                objectName: "permissionsAllClear"
                visible: !pageModel.hasRecords
                x: 0
                y: header.y + header.height
                width: results.width
                height: Math.max(0, results.height - y)
                headline: "No app has"
                accent: "extra access."
                message: "No camera, microphone, screen, file or automation permissions were found for third-party apps."
                actionTitle: "Start over"
                onAction: root.viewModel.reset()
            }

            Item {
                id: body
                objectName: "permissionsBody"
                visible: pageModel.hasRecords
                x: 32
                y: header.y + header.height + 22
                width: Math.max(0, results.width - 64)
                height: Math.max(0, results.height - y)

                Flickable {
                    id: tileScroll
                    objectName: "permissionTiles"
                    width: Math.max(0, body.width - 20 - listCard.width)
                    height: body.height
                    contentWidth: width
                    contentHeight: tileGrid.y + tileGrid.height + 24
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: LFScrollBar {
                        objectName: "permissionTilesScrollBar"
                    }

                    // Adaptive columns at least 150 wide, 12 apart, in the width left by the padding
                    // and, while the tiles scroll, by the scroll bar beside them.
                    readonly property bool scrolls: tileGrid.y + tileGrid.height + 24 > height
                    readonly property real gridWidth: Math.max(0, width - 4 - (scrolls ? 14 : 0))
                    readonly property int columnCount: Math.max(1, Math.floor((gridWidth + 12) / (150 + 12)))
                    readonly property real cellWidth: (gridWidth - (columnCount - 1) * 12) / columnCount

                    Grid {
                        id: tileGrid
                        x: 2
                        y: 2
                        columns: tileScroll.columnCount
                        columnSpacing: 12
                        rowSpacing: 12

                        Repeater {
                            model: pageModel.tiles
                            delegate: PermissionTile {
                                required kind
                                required title
                                required symbolName
                                required isSensitive
                                required count
                                required statusWord
                                required accessibilityLabel
                                required isSelected
                                required icons

                                objectName: "tile-" + kind
                                width: tileScroll.cellWidth
                                onClicked: pageModel.chooseKind(kind)
                            }
                        }
                    }
                }

                Item {
                    id: listCard
                    objectName: "permissionsListCard"
                    x: body.width - width
                    width: 380
                    height: Math.max(0, body.height - 24)

                    readonly property bool showsNote: pageModel.rarelyOpenedCount > 0
                    // The note is made again for each kind, so choosing another kind pops a new one.
                    readonly property string noteKey: showsNote ? root.viewModel.selectedKind : ""

                    LFCardSurface {
                        anchors.fill: parent
                        cornerRadius: 22
                    }

                    Item {
                        id: cardContent
                        anchors.fill: parent
                        anchors.margins: 22

                        Row {
                            id: titleRow
                            objectName: "listTitleRow"
                            width: parent.width - rightPadding
                            rightPadding: listCard.showsNote ? 70 : 0
                            spacing: 12

                            PermissionGlyph {
                                anchors.verticalCenter: parent.verticalCenter
                                symbolName: pageModel.kindSymbol
                                isSensitive: pageModel.kindIsSensitive
                                isSelected: false
                                size: 42
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(0, titleRow.width - 42 - titleRow.spacing)
                                spacing: 1

                                LFText {
                                    objectName: "listTitle"
                                    width: parent.width
                                    text: pageModel.kindTitle
                                    textFormat: Text.PlainText
                                    size: 17
                                    weight: Font.DemiBold
                                    color: LFTheme.lfPrimaryText
                                    Accessible.role: Accessible.Heading
                                }
                                LFText {
                                    objectName: "listDetail"
                                    width: parent.width
                                    text: pageModel.kindDetail
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    size: 12
                                    color: LFTheme.lfSecondaryText
                                }
                            }
                        }

                        LFToolSearchField {
                            id: search
                            objectName: "permissionsSearch"
                            y: titleRow.height + 14
                            width: 330
                            placeholder: "Search\u2026"
                            text: root.viewModel.searchText
                            onTextChanged: {
                                if (text !== root.viewModel.searchText)
                                    root.viewModel.searchText = text
                            }
                        }

                        ListView {
                            id: rowList
                            objectName: "permissionRows"
                            y: search.y + search.height + 8
                            width: parent.width
                            height: Math.max(0, footer.y - y)
                            visible: pageModel.shownCount > 0
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: pageModel.rows
                            // In the card's margin beside the rows, so no row runs under it.
                            ScrollBar.vertical: LFScrollBar {
                                objectName: "permissionRowsScrollBar"
                                parent: listCard
                                x: listCard.width - width - 8
                                y: cardContent.y + rowList.y
                                width: 7
                                height: rowList.height
                            }
                            delegate: PermissionAppRow {
                                required recordID
                                required displayName
                                required subtitle
                                required tooltip
                                required sinceText
                                required canReset
                                required isSelected
                                required applicationURL
                                required applicationPath
                                required bundleIdentifier

                                objectName: "row-" + recordID
                                width: rowList.width
                                isDisabled: pageModel.isRevoking
                                onToggled: root.viewModel.toggleSelectionOf(recordID)
                                onRevealRequested: path => pageModel.reveal(path)
                            }
                        }

                        LFText {
                            objectName: "listEmpty"
                            visible: pageModel.shownCount === 0
                            x: 0
                            y: rowList.y
                            width: parent.width
                            height: rowList.height
                            text: pageModel.emptyListText
                            size: 13
                            color: LFTheme.lfSecondaryText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.Wrap
                        }

                        Column {
                            id: footer
                            objectName: "listFooter"
                            y: parent.height - height
                            width: parent.width
                            topPadding: 14
                            spacing: 12

                            Rectangle {
                                // The hairline lies over the footer's top edge, not in its column.
                                parent: footer
                                y: 0
                                width: footer.width
                                height: 1
                                color: LFTheme.lfHairline
                            }
                            LFText {
                                width: parent.width
                                text: "Taking access away resets it. The app will ask again the next time it needs it."
                                size: 12
                                color: LFTheme.lfSecondaryText
                                wrapMode: Text.Wrap
                            }
                            Item {
                                objectName: "revokingProgress"
                                visible: pageModel.isRevoking
                                width: parent.width
                                height: 44

                                Row {
                                    anchors.centerIn: parent
                                    spacing: 10

                                    BusyIndicator {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 18
                                        height: 18
                                        running: pageModel.isRevoking
                                    }
                                    LFText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "Taking away\u2026"
                                        size: 13
                                        weight: Font.DemiBold
                                        color: LFTheme.lfPrimaryText
                                    }
                                }
                            }
                            T.AbstractButton {
                                id: takeAway
                                objectName: "takeAwayButton"
                                visible: !pageModel.isRevoking
                                width: parent.width
                                height: 44
                                enabled: pageModel.selectedCount > 0
                                opacity: enabled ? 1 : 0.45
                                leftPadding: 18
                                rightPadding: 7
                                text: pageModel.takeAwayTitle
                                Accessible.name: text
                                onClicked: revokeAlert.open()

                                background: Rectangle {
                                    radius: height / 2
                                    color: LFTheme.lfInk
                                }
                                contentItem: Item {
                                    LFText {
                                        objectName: "takeAwayTitle"
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: Math.max(0, parent.width - badge.width - 8)
                                        text: takeAway.text
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        size: 14
                                        weight: Font.DemiBold
                                        color: "white"
                                    }
                                    Rectangle {
                                        id: badge
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 28
                                        height: 28
                                        radius: 14
                                        color: "white"

                                        LFSymbol {
                                            anchors.centerIn: parent
                                            name: "arrow.right"
                                            pointSize: 11
                                            weight: Font.Bold
                                            color: LFTheme.lfInk
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Repeater {
                        model: listCard.noteKey.length > 0 ? [listCard.noteKey] : []
                        delegate: LFStickyNote {
                            objectName: "rarelyOpenedNote"
                            x: listCard.width - noteWidth + 6
                            y: -20
                            text: pageModel.rarelyOpenedNote
                            tone: "yellow"
                            tilt: 6
                            hasPaperclip: false
                            noteWidth: 104
                        }
                    }
                }
            }
        }
    }

    // The done card over the results: it scales up from 0.96 and fades in with the page spring,
    // on a faint backdrop; "Done", a click on the backdrop and Escape close it.
    Item {
        id: doneLayer
        objectName: "permissionsDoneLayer"
        anchors.fill: parent
        z: 2

        property real shown: pageModel.showsCard ? 1 : 0
        readonly property var spring: LFMotion.lfSpring

        Behavior on shown {
            enabled: !LFMotion.reduceMotion
            SpringAnimation { spring: doneLayer.spring.spring; damping: doneLayer.spring.damping; epsilon: 0.005 }
        }

        visible: pageModel.showsCard || shown > 0.01
        opacity: Math.max(0, Math.min(1, shown))

        // "Done" takes the focus as the card comes, so Return and Space press it.
        readonly property bool showsCard: pageModel.showsCard
        onShowsCardChanged: if (showsCard) doneButton.forceActiveFocus()

        Shortcut {
            sequence: "Escape"
            enabled: pageModel.showsCard
            onActivated: root.closeDoneCard()
        }

        MouseArea {
            objectName: "doneBackdrop"
            anchors.fill: parent
            onClicked: root.closeDoneCard()

            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(30 / 255, 30 / 255, 32 / 255, 0.12)
            }
        }

        Item {
            id: doneCard
            objectName: "permissionsDoneCard"
            anchors.centerIn: parent

            // Tab and Shift+Tab stay on the card while it shows.
            LFTabFence {
                active: pageModel.showsCard
                outsideOpacity: doneLayer.opacity
                onOutsideClicked: root.closeDoneCard()
            }
            width: 400
            height: doneColumn.implicitHeight + 24 + 28
            scale: 0.96 + 0.04 * Math.max(0, Math.min(1, doneLayer.shown))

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
                id: doneColumn
                x: 36
                y: 24
                width: parent.width - 72
                spacing: 14

                RestartsWithMotion {
                    objectName: "doneFolder"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !pageModel.cardIsFailure
                    width: 280
                    height: visible ? 250 : 0
                    // Made while the card shows, so each take-back plays the picture afresh.
                    artwork: doneLayer.visible && !pageModel.cardIsFailure ? doneFolder : null
                }
                // A take-back that failed: what happened and why, over the results as they were.
                Column {
                    objectName: "revokeFailedContent"
                    visible: pageModel.cardIsFailure
                    width: parent.width
                    topPadding: 10
                    spacing: 12

                    LFSymbol {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "exclamationmark.triangle"
                        pointSize: 40
                        weight: Font.Medium
                        color: failureAmber.value
                    }
                    LFText {
                        objectName: "revokeFailedTitle"
                        // Even lines when the card is too narrow for one, no word left alone.
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: LFToolPage.balancedWidth(Qt.font({ family: Qt.application.font.family, pixelSize: 20,
                                                                  weight: Font.DemiBold }), text, parent.width)
                        text: "Access couldn\u2019t be taken away"
                        size: 20
                        weight: Font.DemiBold
                        color: LFTheme.lfPrimaryText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.Heading
                    }
                    LFText {
                        objectName: "revokeFailedMessage"
                        width: parent.width
                        text: pageModel.revokeFailure
                        textFormat: Text.PlainText
                        size: 14
                        color: noteGrey.value
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    LFText {
                        objectName: "revokeFailedAdvice"
                        width: parent.width
                        text: "The list is as it was, with your choices still ticked."
                        size: 12
                        color: LFTheme.lfSecondaryText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                }
                LFText {
                    objectName: "doneSentence"
                    visible: !pageModel.cardIsFailure
                    width: parent.width
                    text: pageModel.doneSentence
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
                        objectName: "doneButton"
                        y: 4
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Done"
                        onClicked: root.closeDoneCard()
                    }
                }
            }
        }

        Component {
            id: doneFolder

            AccessKeyFolder {
                phase: AccessKeyFolder.Done
                takenBackCount: pageModel.doneCount
            }
        }
    }

    LFAlert {
        id: revokeAlert
        objectName: "revokeAlert"
        title: pageModel.revokeAlertTitle
        message: "macOS resets these permissions. Each app asks again the next time it needs them, and some may need to restart. Nothing is deleted."
        confirmTitle: "Take Away"
        cancelTitle: "Cancel"
        onConfirmed: root.viewModel.requestRevoke()
    }
}
