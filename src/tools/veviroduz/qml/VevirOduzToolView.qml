import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.VevirOduz

// The Space Map page: the intro, the scanning face and the results (a header with the crumb
// trail, the status line, the style picker and "Start over", the folder list beside the chosen
// drawing, and the bottom bar), cross-fading by face. Over them: the Full Disk Access sheet, the
// start-over question and the remove dialog. Everything shown is the view model's, through the
// page model; the page keeps only its hovered item and its questions.
Item {
    id: root

    required property VevirOduzToolViewModel viewModel
    // The application's user defaults, where the map style is kept; none keeps "Rings".
    property QtObject defaults: null
    // Takes the user to another tool with a folder: (route, url).
    property var handOff: function(route, url) {}

    readonly property string navigationTitle: "Space Map"
    readonly property alias page: pageModel
    readonly property alias removal: removalModel
    readonly property bool confirmsMove: removalModel.confirmsMove
    readonly property bool confirmsStartOver: startOverAlert.opened
    readonly property var quickSpring: LFMotion.spring(0.45, 0.82)

    VevirOduzPageModel {
        id: pageModel
        viewModel: root.viewModel
        defaults: root.defaults
    }
    SpaceMapRemovalModel {
        id: removalModel
        viewModel: root.viewModel
    }
    SpaceMapHoverState {
        id: hover
        objectName: "pageHover"
    }

    // Each time the page is shown.
    Component.onCompleted: Qt.callLater(() => root.viewModel.handleAppear())

    function startOver() {
        if (!pageModel.startOverAtOnce())
            startOverAlert.open()
    }
    function handOffItem(item) {
        const route = pageModel.handOffRoute(item)
        if (route.length > 0)
            root.handOff(route, item.url)
    }

    LFRemovePresenter {
        objectName: "removePresenter"
        anchors.fill: parent
        presentation: removalModel.presentation

        Item {
            anchors.fill: parent

            LFPageBackground {
                anchors.fill: parent
            }

            LFPhaseTransition {
                id: faces
                objectName: "spaceMapFaces"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: bottomBar.top
                phase: pageModel.phase
                page: Component {
                    Item {
                        id: phasePage

                        property string phase

                        // Nothing before the transition names the phase: an introduction built
                        // for no phase would be torn down again at once.
                        ComponentInstance {
                            anchors.fill: parent
                            component: phasePage.phase === "scanning" ? scanningFace
                                     : phasePage.phase === "map" ? resultsFace
                                     : phasePage.phase === "" ? null : introFace
                        }
                    }
                }
            }

            // Slides in from the bottom edge while there are ticks, a receipt or an error.
            Item {
                id: bottomBar
                objectName: "bottomBarSlot"
                anchors.bottom: parent.bottom
                width: parent.width
                property real shown: pageModel.showsBottomBar ? 1 : 0
                Behavior on shown { SpringAnimation { spring: root.quickSpring.spring; damping: root.quickSpring.damping; epsilon: 0.002 } }
                height: bar.implicitHeight * Math.max(0, Math.min(1, shown))
                visible: shown > 0.001
                clip: true

                SpaceMapSelectionBar {
                    id: bar
                    objectName: "selectionBar"
                    y: 0
                    width: parent.width
                    opacity: Math.max(0, Math.min(1, bottomBar.shown))
                    removal: removalModel
                }
            }
        }
    }

    Component {
        id: introFace

        ToolIdlePage {
            objectName: "spaceMapIntro"
            name: "Space Map"
            hero: ToolIdleHero {
                color: "teal"
                folderTitle: pageModel.diskTitle
                folderSubtitle: pageModel.introSubtitle
                headline: "See everything on your disk."
                accentWord: "everything"
                message: "A fast scan maps every folder on your disk. Explore it as bubbles, rings or tiles, down to single files."
                promises: ["Usually done in under 90 seconds", "System folders are protected",
                    "Only personal files you pick can be removed"]
                actionTitle: "Map my disk"
                action: () => root.viewModel.requestScan()
                folderValue: "Not scanned"
                illustration: Component {
                    RingedPlanetFolder {
                        objectName: "introPlanet"
                        phase: RingedPlanetFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
            footer: Component {
                Item {
                    implicitWidth: 640
                    implicitHeight: strip.implicitHeight
                    width: implicitWidth
                    height: implicitHeight
                    // Rounded by its own shape: a layer effect draws nothing under the software
                    // renderer.
                    SpaceMapNoticeStrip {
                        id: strip
                        objectName: "introNoticeStrip"
                        width: parent.width
                        radius: 10
                        removal: removalModel
                    }
                }
            }
        }
    }

    Component {
        id: scanningFace

        ToolScanningHero {
            objectName: "spaceMapScanning"
            color: "teal"
            folderTitle: pageModel.diskTitle
            folderSubtitle: "Mapping folders"
            foundBytes: pageModel.foundBytes
            detail: pageModel.scanningDetail
            currentLocation: pageModel.currentLocation
            illustration: Component {
                RingedPlanetFolder {
                    objectName: "scanningPlanet"
                    phase: RingedPlanetFolder.Scanning
                }
            }
            statusTitle: "SCANNING"
            holdsStartText: false
            stopTitle: "Stop"
            stop: () => root.viewModel.cancelScan()
        }
    }

    Component {
        id: resultsFace

        ColumnLayout {
            id: results
            objectName: "spaceMapResults"
            spacing: 0

            // What the map shows; held as it was while the face fades out after "Start over".
            property var tileSlices: []
            Binding on tileSlices {
                value: pageModel.tileSlices
                when: pageModel.phase === "map"
                restoreMode: Binding.RestoreNone
            }
            property var mapSlices: []
            Binding on mapSlices {
                value: pageModel.mapSlices
                when: pageModel.phase === "map"
                restoreMode: Binding.RestoreNone
            }

            RowLayout {
                id: header
                objectName: "spaceMapHeader"
                Layout.fillWidth: true
                Layout.leftMargin: 32
                // Clear of the window's menu button, which sits 14 points in from the top right
                // and would take clicks on the end of "Start over".
                Layout.rightMargin: 48
                Layout.topMargin: 24
                Layout.bottomMargin: 2
                spacing: 20

                Column {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    spacing: 7
                    clip: true
                    onWidthChanged: Qt.callLater(titleLine.share)

                    // As wide as the column at most: the folders' pills share the room beside the
                    // title, the longest giving way first (their names cut in the middle, whole in
                    // their tooltips), so none runs under the view switcher or is cut.
                    Row {
                        id: titleLine
                        objectName: "titleLine"
                        spacing: 10

                        // Each pill's width, from what each wants and the room there is.
                        property var crumbWidths: []
                        function share() {
                            const slots = []
                            let room = parent.width - heading.implicitWidth
                            for (let i = 0; i < crumbRepeater.count; ++i) {
                                const slot = crumbRepeater.itemAt(i)
                                if (!slot)
                                    return
                                slots.push(slot.wants)
                                room -= spacing + slot.fixedWidth
                            }
                            crumbWidths = capped(slots, room, 34)
                        }
                        // The widths asked, none past one cap: the highest cap that fits the room,
                        // never below the narrowest pill that still shows its cut.
                        function capped(wants, room, narrowest) {
                            let low = narrowest
                            let high = Math.max(narrowest, ...wants)
                            const total = cap => wants.reduce((sum, w) => sum + Math.min(w, cap), 0)
                            if (total(high) <= room)
                                return wants
                            for (let step = 0; step < 24 && high - low > 0.5; ++step) {
                                const middle = (low + high) / 2
                                if (total(middle) <= room)
                                    low = middle
                                else
                                    high = middle
                            }
                            return wants.map(w => w <= low ? w : Math.floor(low))
                        }

                        Text {
                            id: heading
                            text: "Space Map"
                            textFormat: Text.PlainText
                            font.pixelSize: 22
                            font.weight: Font.DemiBold
                            font.letterSpacing: -0.4
                            color: LFTheme.lfPrimaryText
                            Accessible.role: Accessible.Heading
                        }
                        Repeater {
                            id: crumbRepeater
                            objectName: "crumbTrail"
                            model: pageModel.crumbs
                            onItemAdded: Qt.callLater(titleLine.share)
                            onItemRemoved: Qt.callLater(titleLine.share)

                            Row {
                                id: crumbSlot

                                required property int index
                                required property string relativePath
                                required property string title
                                required property bool isCurrent
                                // The pill's whole width, and what the slot holds beside it.
                                readonly property real wants: Math.ceil(crumbLabel.implicitWidth)
                                readonly property real fixedWidth: (firstSeparator.visible ? firstSeparator.implicitWidth + spacing : 0)
                                                                   + (between.visible ? between.implicitWidth + spacing : 0)
                                                                   + (secondSeparator.visible ? secondSeparator.implicitWidth + spacing : 0)
                                onWantsChanged: Qt.callLater(titleLine.share)
                                onFixedWidthChanged: Qt.callLater(titleLine.share)
                                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                spacing: 10

                                CrumbSeparator {
                                    id: firstSeparator
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: crumbSlot.index >= 1
                                }
                                T.AbstractButton {
                                    id: between
                                    objectName: "crumbsBetween"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: pageModel.crumbsCollapsed && crumbSlot.index === 1
                                    implicitWidth: betweenLabel.implicitWidth
                                    implicitHeight: betweenLabel.implicitHeight
                                    Accessible.name: "Folders in between"
                                    contentItem: CrumbPill {
                                        id: betweenLabel
                                        title: "…"
                                        isCurrent: false
                                    }
                                    // Made on the first click: each folder change makes the trail anew,
                                    // and only one crumb of it ever offers the menu.
                                    property Menu menu: null
                                    onClicked: {
                                        if (menu === null)
                                            menu = betweenMenu.createObject(between)
                                        menu.popup(between, 0, between.height + 4)
                                    }

                                    Component {
                                        id: betweenMenu

                                        Menu {
                                            objectName: "crumbsBetweenMenu"

                                            Repeater {
                                                model: pageModel.hiddenCrumbs

                                                MenuItem {
                                                    id: hiddenCrumb
                                                    required property string relativePath
                                                    required property string title
                                                    objectName: "hiddenCrumb"
                                                    text: hiddenCrumb.title
                                                    onTriggered: pageModel.openCrumb(hiddenCrumb.relativePath)
                                                }
                                            }
                                        }
                                    }
                                }
                                CrumbSeparator {
                                    id: secondSeparator
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: between.visible
                                }
                                T.AbstractButton {
                                    objectName: "crumb"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: crumbSlot.index < titleLine.crumbWidths.length
                                           ? titleLine.crumbWidths[crumbSlot.index] : implicitWidth
                                    implicitWidth: crumbLabel.implicitWidth
                                    implicitHeight: crumbLabel.implicitHeight
                                    Accessible.name: crumbSlot.title
                                    contentItem: CrumbPill {
                                        id: crumbLabel
                                        title: crumbSlot.title
                                        isCurrent: crumbSlot.isCurrent
                                    }
                                    onClicked: pageModel.openCrumb(crumbSlot.relativePath)
                                }
                            }
                        }
                    }
                    Text {
                        objectName: "statusLine"
                        width: parent.width
                        text: pageModel.statusLine
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: LFTheme.monoFamily
                        font.pixelSize: 12
                        color: LFTheme.lfSecondaryText
                    }
                }
                LFSegmentedControl {
                    objectName: "stylePicker"
                    Layout.alignment: Qt.AlignTop
                    Layout.leftMargin: 12
                    options: pageModel.styleOptions.map(style => ({ value: style, title: style }))
                    selection: pageModel.styleRawValue
                    onActivated: value => pageModel.styleRawValue = value
                }
                LFSecondaryButton {
                    objectName: "startOverButton"
                    Layout.alignment: Qt.AlignTop
                    text: "Start over"
                    systemImage: "arrow.counterclockwise"
                    onClicked: root.startOver()
                }
            }

            RowLayout {
                objectName: "mapRow"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 32
                Layout.rightMargin: 32
                Layout.topMargin: 18
                Layout.bottomMargin: 24
                spacing: 20

                SpaceMapFolderList {
                    objectName: "folderList"
                    Layout.preferredWidth: 360
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignTop
                    title: pageModel.folderTitle
                    titleKind: pageModel.folderTitleKind
                    detail: pageModel.folderDetail
                    emptyText: pageModel.emptyFolderText
                    // The held rows once the map is gone, so the rows stay while the face fades.
                    rowModel: pageModel.phase === "map" ? pageModel.rows : pageModel.heldRows
                    hasTickColumn: pageModel.hasTickColumn
                    canGoBack: root.viewModel.backPaths.length > 0
                    canGoForward: root.viewModel.forwardPaths.length > 0
                    isLoading: root.viewModel.isLoadingDirectory
                    hover: hover
                    // selectedCount is read so the ticks are followed; a lookup, never a list search.
                    isSelected: item => root.viewModel.selectedCount >= 0 && root.viewModel.isItemSelected(item.id)
                    toggle: item => root.viewModel.toggleItem(item.id)
                    canSelect: item => root.viewModel.canSelectItem(item.id)
                    isChecking: item => root.viewModel.isCheckingApp(item.id)
                    note: item => root.viewModel.appCheckNote(item.id)
                    canHandOff: item => pageModel.canHandOff(item)
                    handOff: item => root.handOffItem(item)
                    open: item => pageModel.openFolder(item.relativePath)
                    goBack: () => pageModel.goBack()
                    goForward: () => pageModel.goForward()
                }

                Item {
                    id: panel
                    objectName: "mapPanel"
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    LFColor { id: rimColor; light: "#F6F5F3"; dark: "#1A1A1D" }
                    LFColor { id: centreColor; light: "#FFFFFF"; dark: Qt.rgba(38 / 255, 38 / 255, 43 / 255, 1) }

                    LFShadow {
                        anchors.fill: parent
                        cornerRadius: 22
                        radius: 18
                        offsetY: 12
                        color: Qt.rgba(0, 0, 0, 0.08)
                    }
                    Rectangle {
                        id: panelShape
                        objectName: "mapPanelCard"
                        anchors.fill: parent
                        radius: 22
                        color: rimColor.value
                    }
                    RadialGradient {
                        anchors.fill: parent
                        horizontalRadius: 520
                        verticalRadius: 520
                        source: panelShape
                        gradient: Gradient {
                            GradientStop { position: 0; color: centreColor.value }
                            GradientStop { position: 1; color: rimColor.value }
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 22
                        color: "transparent"
                        border.width: 1
                        border.color: LFTheme.dark ? Qt.rgba(1, 1, 1, 0.049) : Qt.rgba(0, 0, 0, 0.035)
                    }

                    // A new identity is a new drawing; it fades in unless a crumb asked for none.
                    Loader {
                        id: drawing
                        objectName: "mapDrawing"
                        anchors.fill: parent
                        readonly property string identity: pageModel.drawingIdentity
                        property string loadedIdentity: ""
                        sourceComponent: null
                        onIdentityChanged: reload()
                        Component.onCompleted: reload()
                        function reload() {
                            if (identity === loadedIdentity && sourceComponent !== null)
                                return
                            const style = pageModel.style
                            loadedIdentity = identity
                            sourceComponent = null
                            sourceComponent = style === "Tiles" ? tilesDrawing
                                            : style === "Bubbles" ? bubblesDrawing : ringsDrawing
                            fadeIn.stop()
                            if (pageModel.animatesFolderChange && !LFMotion.reduceMotion) {
                                opacity = 0
                                fadeIn.start()
                            } else {
                                opacity = 1
                            }
                        }
                        NumberAnimation {
                            id: fadeIn
                            objectName: "drawingFadeIn"
                            target: drawing
                            property: "opacity"
                            to: 1
                            duration: LFTheme.springDuration
                            easing.type: Easing.OutCubic
                        }
                    }

                    Component {
                        id: tilesDrawing

                        SpaceMapTilesView {
                            objectName: "tilesView"
                            slices: results.tileSlices
                            hover: hover
                            open: item => pageModel.clickOnMap(item)
                            // selectedCount is read so the ticks are followed; a lookup, never a list search.
                            isSelected: item => root.viewModel.selectedCount >= 0 && root.viewModel.isItemSelected(item.id)
                            canSelect: item => root.viewModel.canSelectItem(item.id)
                            canHandOff: item => pageModel.canHandOff(item)
                            handOff: item => root.handOffItem(item)
                        }
                    }
                    Component {
                        id: bubblesDrawing

                        SpaceMapBubblesView {
                            objectName: "bubblesView"
                            path: root.viewModel.selectedDirectoryPath
                            isLoading: root.viewModel.isLoadingDirectory
                            slices: results.mapSlices
                            hover: hover
                            open: item => pageModel.clickOnMap(item)
                        }
                    }
                    Component {
                        id: ringsDrawing

                        SpaceMapRingsView {
                            objectName: "ringsView"
                            title: pageModel.folderTitle
                            total: pageModel.folderBytes
                            slices: results.mapSlices
                            hover: hover
                            open: item => pageModel.clickOnMap(item)
                            canHandOff: item => pageModel.canHandOff(item)
                            handOff: item => root.handOffItem(item)
                        }
                    }

                    Text {
                        objectName: "drawingHint"
                        visible: pageModel.drawingHint.length > 0
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        anchors.margins: 16
                        text: pageModel.drawingHint
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: LFTheme.lfSecondaryText
                    }
                }
            }
        }
    }

    // The Full Disk Access guide: closed by its buttons, by Escape as "Not Now", or by the view
    // model; a click beside it does nothing.
    T.Popup {
        id: accessSheet
        objectName: "fullDiskAccessSheet"
        parent: T.Overlay.overlay
        modal: true
        dim: true
        focus: true
        anchors.centerIn: parent
        width: 540
        padding: 34
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        closePolicy: T.Popup.CloseOnEscape
        visible: root.viewModel.presentsFullDiskAccessGuide
        // Each opening starts on the sheet itself, not on the control that had the focus when
        // it last closed, so no key presses a control the keyboard has not shown.
        onOpened: contentItem.forceActiveFocus()
        // Any other closing counts as "Not Now".
        onClosed: {
            if (root.viewModel.presentsFullDiskAccessGuide)
                root.viewModel.dismissFullDiskAccessGuide()
        }

        T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.25) }
        background: LFCardSurface { cornerRadius: 14 }

        contentItem: Column {
            spacing: 20

            LFSymbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "lock.shield.fill"
                pointSize: 48
                color: LFTheme.lfInk
            }
            Text {
                objectName: "accessSheetTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Full Disk Access is required"
                textFormat: Text.PlainText
                font.pixelSize: LFTheme.fontTitle2
                font.weight: Font.Bold
                color: LFTheme.lfPrimaryText
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(440, accessSheet.availableWidth)
                text: "Vevir Oduz needs read access across the startup volume to report complete folder totals. Corvane scans metadata locally and does not upload file names or contents."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: LFTheme.lfSecondaryText
                font.pixelSize: LFTheme.fontBody
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8

                LFSecondaryButton {
                    objectName: "notNowButton"
                    text: "Not Now"
                    onClicked: root.viewModel.dismissFullDiskAccessGuide()
                }
                LFPrimaryButton {
                    objectName: "openSettingsButton"
                    text: "Open System Settings"
                    systemImage: "gear"
                    onClicked: root.viewModel.openFullDiskAccessSettings()
                }
            }
        }
    }

    LFAlert {
        id: startOverAlert
        objectName: "startOverAlert"
        title: "Start over?"
        message: pageModel.startOverMessage
        confirmTitle: "Start over"
        cancelTitle: "Keep results"
        onConfirmed: root.viewModel.startOver()
    }

    component CrumbSeparator: LFSymbol {
        name: "chevron.right"
        pointSize: 9
        weight: Font.Bold
        color: separatorColor.value

        LFColor { id: separatorColor; light: "#9A9AA0"; dark: "#6E6E74" }
    }

    // The look of one crumb: a capsule on the card colour with a hairline, its title cut in the
    // middle past 170 points.
    component CrumbPill: Rectangle {
        id: pill

        property string title: ""
        property bool isCurrent: false

        implicitWidth: Math.min(170, pillText.implicitWidth) + 20
        implicitHeight: pillText.implicitHeight + 8
        radius: height / 2
        color: LFTheme.lfCard
        border.width: 1
        border.color: LFTheme.dark ? Qt.rgba(1, 1, 1, 0.084) : Qt.rgba(0, 0, 0, 0.06)

        LFColor { id: quietCrumb; light: "#4A4A50"; dark: "#C4C4C8" }

        LFText {
            id: pillText
            objectName: "crumbTitle"
            x: 10
            y: 4
            width: Math.max(0, Math.min(170, pill.width - 20))
            text: pill.title
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            size: 12.5
            weight: pill.isCurrent ? Font.DemiBold : Font.Normal
            color: pill.isCurrent ? LFTheme.lfPrimaryText : quietCrumb.value
        }
    }
}
