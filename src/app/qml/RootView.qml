import QtQuick
import Corvane.UI
import Corvane.Settings
import Corvane.Tools.AIClutter
import Corvane.Tools.Developer
import Corvane.Tools.Duplicates
import Corvane.Tools.Health
import Corvane.App
import Corvane.Tools.Installers
import Corvane.Tools.Junk
import Corvane.Tools.LargeFiles
import Corvane.Tools.Leftovers
import Corvane.Tools.Performance
import Corvane.Tools.Permissions
import Corvane.Tools.Screenshots
import Corvane.Tools.Photos
import Corvane.Tools.SmartScan
import Corvane.Tools.Startup
import Corvane.Tools.Status
import Corvane.Tools.TuneUp
import Corvane.Tools.Uninstaller
import Corvane.Tools.Updates
import Corvane.Tools.VevirOduz

// The whole content of the main window: the sidebar column beside the page of the shown route,
// which changes with the page transition. Nothing chosen yet shows Smart Scan. On a first launch
// the splash covers it all; when the splash ends the sidebar and then the page slide into place.
Item {
    id: root

    required property AppContext context
    required property Window window
    // Both ways: the view never writes it; it asks with hasCompletedOnboardingRequested and
    // the stored setting comes back through the binding.
    required property bool hasCompletedOnboarding
    signal hasCompletedOnboardingRequested(bool value)
    required property bool isFolded
    signal foldRequested()

    readonly property RootViewController controller: context.rootView

    // The window's keys start here when no control has the focus, and come here when the
    // focused one leaves them: a Return nothing took presses the fold tip's "Got it".
    focus: true
    Keys.onPressed: event => { event.accepted = tipCard.takeUnusedKey(event) }

    // The keyboard's outline, and Return, for the buttons of pages and sheets that are not the
    // design system's own.
    LFKeyboardFocus {}
    readonly property AppReveal reveal: context.reveal
    // Sheets over a page dim and block the rest of the window through it.
    readonly property Item modalCover: cover
    readonly property string selection: context.appModel.selection
    readonly property string shownRoute: controller.shownRoute
    // The storage status while its after-cleanup notice may show: not before onboarding, during
    // the reveal or under a sheet.
    readonly property QtObject cleanupNoticeStatus: hasCompletedOnboarding && !reveal.isPlaying && !cover.covering
                                                    ? context.storageStatus : null

    // The page table: the page of each route with what it is handed. A route whose page has not
    // been built yet shows its title; Applications, App Leftovers and Installers are tabs of one
    // screen.
    function pageFor(route) {
        const shown = controller.shownRouteFor(route)
        if (shown === "settings")
            return settingsPage
        if (shown === "aiClutter")
            return aiClutterPage
        if (shown === "junkCleanup")
            return junkPage
        if (shown === "developerCleanup")
            return developerPage
        if (shown === "smartScan")
            return smartScanPage
        if (shown === "applicationPermissions")
            return permissionsPage
        if (shown === "tuneUp")
            return tuneUpPage
        if (shown === "similarPhotos")
            return similarPhotosPage
        if (shown === "appUpdater")
            return updatesPage
        if (shown === "screenshotFinder")
            return screenshotsPage
        if (shown === "duplicateFinder")
            return duplicatesPage
        if (shown === "status")
            return statusPage
        if (shown === "macHealth")
            return macHealthPage
        if (shown === "largeOldFiles")
            return largeOldFilesPage
        if (shown === "performance")
            return performancePage
        if (shown === "loginItems" || shown === "backgroundItems")
            return startupPage
        if (shown === "vevirOduz")
            return spaceMapPage
        if (controller.isTabbedRoute(shown))
            return tabbedPage
        return routePage
    }

    // The page of a route inside the tabbed screen.
    function tabPageFor(route) {
        if (route === "appLeftovers")
            return leftoversPage
        return route === "appInstallers" ? installersPage : route === "appUninstaller" ? uninstallerPage : routePage
    }

    // A folder travels to the page of its route only, until that page takes it.
    function takesFocus(route) {
        return route === "junkCleanup" || route === "appUninstaller" || route === "developerCleanup"
    }
    function focusFor(route) {
        const model = context.appModel
        return takesFocus(route) && model.pendingFocusRoute === route ? model.pendingFocusUrl : ""
    }
    function takeFocus() {
        context.appModel.clearPendingFocus()
    }
    function selectRoute(route) {
        context.appModel.selection = route
    }
    // A click on the sidebar row of the page shown brings that page back to its start: a done
    // page there takes it as its "Start over".
    property int shownRouteChosenAgain: 0
    function chooseFromSidebar(route) {
        if (route === (selection.length > 0 ? selection : "smartScan"))
            ++shownRouteChosenAgain
        selectRoute(route)
    }

    SidebarColumn {
        id: sidebar
        objectName: "sidebarColumn"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        window: root.window
        isFolded: root.isFolded
        sidebar: root.context.sidebar
        storageFooter: root.context.storageFooter
        railFreeSpace: root.context.railFreeSpace
        settingsTitle: root.context.routeTitle("settings")
        settingsSymbol: root.context.routeSymbol("settings")
        foldShortcut: root.context.foldSidebarShortcut
        showsFoldButton: root.hasCompletedOnboarding
        reveal: root.reveal
        cleanupNoticeStatus: root.cleanupNoticeStatus
        onRouteChosen: route => root.chooseFromSidebar(route)
        onFoldRequested: root.foldRequested()
    }

    Item {
        id: pageArea
        objectName: "pageArea"
        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        // Nothing of a page, one in transition included, is drawn outside the page area.
        clip: true

        // Under the pages: whatever of the title area a page leaves free moves the window.
        WindowDragArea {
            anchors.left: parent.left
            anchors.right: menuButton.left
            height: 52
            window: root.window
        }

        // Held out of view until the reveal, then faded in and risen 16 points into place.
        Item {
            id: revealedPage
            objectName: "revealedPage"
            anchors.fill: parent
            property real hidden: root.reveal.isHidden ? 1 : 0
            opacity: 1 - hidden
            transform: Translate { y: 16 * revealedPage.hidden }

            Behavior on hidden {
                SequentialAnimation {
                    PauseAnimation { duration: root.reveal.contentDelay }
                    NumberAnimation {
                        duration: root.reveal.contentDuration
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: [root.reveal.curveX1, root.reveal.curveY1, root.reveal.curveX2,
                                             root.reveal.curveY2, 1, 1]
                    }
                }
            }

            // Each change of the selection brings a new page, made with its own defaults; the
            // view models behind it keep their state.
            LFPageChange {
                id: pages
                objectName: "routePages"
                anchors.fill: parent
                route: root.selection.length > 0 ? root.selection : "smartScan"
                pageFor: route => root.pageFor(route)
            }
        }

        // The notice banner of the page, there once onboarding is done and the reveal has played.
        Loader {
            id: bannerHost
            objectName: "noticeBannerHostLoader"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 84 + 20
            active: root.hasCompletedOnboarding && !root.reveal.isPlaying
            // Over the page but not of it: held still while a sheet shows over the page.
            enabled: !cover.covering
            sourceComponent: NoticeBannerHost {
                objectName: "noticeBannerHost"
                center: root.context.noticeCenter
                route: root.selection.length > 0 ? root.selection : "smartScan"
            }
        }

        AppMenuButton {
            id: menuButton
            objectName: "appMenuButton"
            anchors.right: parent.right
            anchors.rightMargin: 14
            y: 14
            context: root.context
            enabled: !cover.covering
            opacity: cover.covering ? 0.4 : 1
            onFoldSidebarRequested: root.foldRequested()
        }
    }

    // The fold tip, under the fold button at the top of the sidebar, inside the sidebar's panel so
    // it covers nothing of the page. It floats over the sidebar's rows, which never move for it:
    // a click aimed at a row never lands on another one. It comes and goes with the settle
    // spring, moving 6 points up as it fades.
    Item {
        id: foldTip
        objectName: "foldTipLayer"
        x: sidebar.panelLeft + 6
        y: 48
        z: 5
        width: tipCard.width
        height: tipCard.height
        property real shown: root.controller.showsFoldTip ? 1 : 0
        readonly property var settle: LFMotion.lfSettle
        visible: root.controller.showsFoldTip || shown > 0.01
        opacity: Math.max(0, Math.min(1, shown))
        transform: Translate { y: -6 * (1 - foldTip.shown) }

        Behavior on shown {
            SpringAnimation { spring: foldTip.settle.spring; damping: foldTip.settle.damping; epsilon: 0.005 }
        }

        FoldSidebarTip {
            id: tipCard
            objectName: "foldSidebarTip"
            width: Math.min(252, sidebar.panelRight - foldTip.x - 6)
            pointerCentre: sidebar.foldButtonCentre - foldTip.x
            enabled: root.controller.showsFoldTip
            onDone: root.controller.foldTipDone()
        }
    }

    LFModalCover {
        id: cover
        objectName: "modalCover"
        anchors.fill: parent
        z: 9
    }

    // Over everything until onboarding is completed; it fades out as the reveal starts.
    Item {
        id: splashLayer
        objectName: "splashLayer"
        anchors.fill: parent
        z: 10
        visible: opacity > 0
        opacity: root.hasCompletedOnboarding ? 0 : 1

        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }

        Loader {
            anchors.fill: parent
            active: splashLayer.visible
            sourceComponent: SplashView {
                objectName: "splashView"
                onFinish: root.controller.finishSplash()
            }
        }
    }

    Component {
        id: routePage

        RoutePage {
            id: page
            readonly property string shown: root.controller.shownRouteFor(route)
            objectName: "routePage"
            title: root.context.routeTitle(shown)
            systemImage: root.context.routeSymbol(shown)
            focusFolder: root.focusFor(shown)
            takeFocus: root.takesFocus(shown) ? root.takeFocus : null
        }
    }
    Component {
        id: tabbedPage

        RouteTabbedScreen {
            id: tabbedScreen
            objectName: "routeTabbedScreen"
            tabs: root.controller.routeTabs
            selection: root.selection
            page: root.tabPageFor(root.controller.shownRouteFor(tabbedScreen.route))
            onTabChosen: route => root.selectRoute(route)
        }
    }
    Component {
        id: installersPage

        InstallersView {
            objectName: "installersView"
            viewModel: root.controller.tools.installers
        }
    }
    Component {
        id: leftoversPage

        AppLeftoversView {
            objectName: "appLeftoversView"
            viewModel: root.controller.tools.appLeftovers
        }
    }
    Component {
        id: uninstallerPage

        ApplicationsView {
            objectName: "applicationsView"
            viewModel: root.controller.tools.appUninstaller
            focusFolder: root.focusFor("appUninstaller")
            takeFocus: root.takeFocus
        }
    }
    Component {
        id: smartScanPage

        UnifiedSmartScanView {
            objectName: "smartScanView"
            viewModel: root.controller.tools.scan
            storageStatus: root.context.storageStatus
            optionalTools: root.context.optionalTools
            tuneUp: root.controller.tools.tuneUp
            cleanController: root.controller.tools.smartClean
            onOpenTool: route => root.selectRoute(route)
        }
    }
    Component {
        id: aiClutterPage

        AIClutterView {
            objectName: "aiClutterView"
            viewModel: root.context.toolModels.aiClutter
            defaults: root.context.defaults
        }
    }
    Component {
        id: junkPage

        JunkCleanupView {
            objectName: "junkCleanupView"
            viewModel: root.context.toolModels.junk
            focusFolder: root.focusFor("junkCleanup")
            takeFocus: root.takeFocus
        }
    }
    Component {
        id: developerPage

        DeveloperFilesView {
            objectName: "developerFilesView"
            viewModel: root.controller.tools.scan
            simulators: root.controller.tools.simulators
            cleanupPlan: root.controller.tools.cleanupPlan
            cleanupExecution: root.controller.tools.cleanupExecution
            defaults: root.context.defaults
            pins: root.controller.tools.developerPreferences
            appStoreEdition: root.controller.isAppStoreEdition
            focusFolder: root.focusFor("developerCleanup")
            takeFocus: root.takeFocus
        }
    }
    Component {
        id: permissionsPage

        ApplicationPermissionsView {
            objectName: "applicationPermissionsView"
            viewModel: root.controller.tools.applicationPermissions
        }
    }
    Component {
        id: startupPage

        StartupItemsView {
            objectName: "startupItemsView"
            loginItems: root.controller.tools.loginItems
            backgroundItems: root.controller.tools.backgroundItems
            defaults: root.context.defaults
        }
    }
    Component {
        id: tuneUpPage

        TuneUpView {
            objectName: "tuneUpView"
            model: root.controller.tools.tuneUp
        }
    }
    Component {
        id: statusPage

        StatusView {
            objectName: "statusView"
            model: root.controller.tools.status
            storage: root.context.storageStatus.hasSnapshot ? root.context.storageStatus.snapshot : null
            navigate: route => root.selectRoute(route)
        }
    }
    Component {
        id: updatesPage

        InstalledAppUpdaterView {
            objectName: "installedAppUpdaterView"
            viewModel: root.controller.tools.appUpdater
        }
    }
    Component {
        id: screenshotsPage

        ScreenshotFinderView {
            objectName: "screenshotFinderView"
            viewModel: root.controller.tools.screenshotFinder
            authorizedRoots: root.controller.tools.authorizedRootList
            isAppStoreEdition: root.controller.isAppStoreEdition
        }
    }
    Component {
        id: duplicatesPage

        DuplicateFinderView {
            objectName: "duplicateFinderView"
            viewModel: root.controller.tools.duplicates
            defaults: root.context.defaults
            authorizedRoots: root.controller.tools.authorizedRootList
        }
    }
    Component {
        id: spaceMapPage

        VevirOduzToolView {
            objectName: "spaceMapView"
            viewModel: root.controller.tools.vevirOduz
            defaults: root.context.defaults
            handOff: (route, url) => root.context.appModel.open(route, url)
        }
    }
    Component {
        id: similarPhotosPage

        SimilarPhotosView {
            objectName: "similarPhotosView"
            viewModel: root.controller.tools.similarPhotos
            authorizedRoots: root.controller.tools.authorizedRootList
            appStoreEdition: root.controller.isAppStoreEdition
        }
    }
    Component {
        id: macHealthPage

        MacHealthView {
            objectName: "macHealthView"
            health: root.context.macHealth
            performance: root.controller.tools.performance
            tuneUp: root.controller.tools.tuneUp
            appStoreEdition: root.controller.isAppStoreEdition
            navigate: route => root.selectRoute(route)
        }
    }
    Component {
        id: largeOldFilesPage

        LargeOldFilesView {
            objectName: "largeOldFilesView"
            viewModel: root.controller.tools.largeOldFiles
            cleanupExecutionViewModel: root.controller.tools.cleanupExecution
            authorizedRoots: root.controller.tools.largeOldFilesRootList()
            addLocation: () => root.controller.tools.chooseLargeOldFilesLocation()
        }
    }
    Component {
        id: performancePage

        PerformanceView {
            objectName: "performanceView"
            viewModel: root.context.toolModels.performance
            openVerifiedCleanup: () => root.selectRoute("developerCleanup")
        }
    }
    Component {
        id: settingsPage

        SettingsView {
            objectName: "settingsView"
            environment: root.context.settingsEnvironment
            updateRow: root.context.updateSettingsRow
        }
    }
}
