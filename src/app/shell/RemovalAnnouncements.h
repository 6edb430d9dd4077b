#pragma once

#include "access/AuthorizedScanRoot.h"

#include <QList>

#include <functional>

class QObject;

namespace corvane {

class AIClutterViewModel;
class AppLeftoversViewModel;
class AppUninstallerViewModel;
class BackgroundItemsViewModel;
class DuplicateFinderViewModel;
class InstallersViewModel;
class JunkCleanupViewModel;
class LargeOldFilesViewModel;
class LoginItemsViewModel;
class MacHealthModel;
class RemovedPaths;
class ScreenshotFinderViewModel;
class SimilarPhotosViewModel;
class SimulatorManagementViewModel;
class SmartScanViewModel;
class VevirOduzToolViewModel;

// The tools whose removals are announced to one another; one left null takes no part.
struct RemovalTools {
    SmartScanViewModel* smartScan = nullptr; // its report, and the Developer Files scan
    JunkCleanupViewModel* junk = nullptr;
    LargeOldFilesViewModel* largeOldFiles = nullptr;
    std::function<QList<AuthorizedScanRoot>()> largeOldFilesRoots; // where its records lie
    DuplicateFinderViewModel* duplicates = nullptr;
    VevirOduzToolViewModel* spaceMap = nullptr;
    InstallersViewModel* installers = nullptr;
    AIClutterViewModel* aiClutter = nullptr;
    ScreenshotFinderViewModel* screenshots = nullptr;
    SimilarPhotosViewModel* similarPhotos = nullptr;
    AppLeftoversViewModel* appLeftovers = nullptr;
    AppUninstallerViewModel* appUninstaller = nullptr; // its list and the app under review
    // Announces the data folders of the devices it deletes; what it lists comes from the
    // simulator tool, which forgets a deleted device itself.
    SimulatorManagementViewModel* simulators = nullptr;
    // Announces the unit files of the background items the helper removed, and lets go of the
    // items whose file another tool removed.
    BackgroundItemsViewModel* backgroundItems = nullptr;
    // Lets go of the apps and autostart entries another tool removed; its own removal only
    // unregisters an app from login, which no other tool lists.
    LoginItemsViewModel* loginItems = nullptr;
    // Mac Health's startup audit, which removes nothing: lets go of the items whose file another
    // tool removed, rather than listing them until its next check.
    MacHealthModel* macHealth = nullptr;
    // Hears every removal announced, the announcing tool's own too, after the tools above.
    std::function<void(const RemovedPaths&)> everyRemoval;
};

// Every removal a tool completes reaches every other tool's kept result, which lets go of what
// it removed, so no page offers it again or counts its bytes. The connections live as long as
// `context` and the tools do.
void connectRemovals(const RemovalTools& tools, QObject* context);

} // namespace corvane
