/*
 * Connects the tools so that files removed by one also leave the results held by the others.
 * connectRemovals first collects a Receiver for each tool present that can forget paths, then
 * announce joins each removing tool's removedFromDisk signal to the receivers other than itself.
 * The optional everyRemoval callback is joined to the same signals last, because Qt calls slots in
 * the order they were connected. The receiver list is local: each connection keeps its own copy of
 * the callback it needs.
 */
#include "app/shell/RemovalAnnouncements.h"

#include "tools/aiclutter/AIClutterViewModel.h"
#include "tools/duplicates/DuplicateFinderViewModel.h"
#include "tools/health/MacHealthModel.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/leftovers/AppLeftoversViewModel.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/installers/InstallersViewModel.h"
#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LoginItemsViewModel.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include <QObject>
#include <QPointer>

#include <type_traits>

namespace corvane {

namespace {

using Forget = std::function<void(const RemovedPaths&)>;

// One tool that can let go of removed paths. `forget` captures the concrete tool as a raw pointer,
// so it may only be called while `tool` is alive.
struct Receiver {
    // Serves as identity, to leave out the announcing tool, and as the object whose lifetime is
    // watched.
    QObject* tool = nullptr;
    Forget forget;
};

// A template because the signal is named through the concrete class, whereas the receivers are
// held as plain QObject pointers.
template <typename Tool>
void announce(Tool* tool, const QList<Receiver>& receivers, QObject* context)
{
    if (!tool)
        return;
    for (const Receiver& receiver : receivers) {
        if (receiver.tool == tool)
            continue; // a tool's own removal has already left its result
        // `context` is the receiving object of the connection, so destroying either it or the
        // announcing tool ends the connection. The receiver's own lifetime is not covered by that,
        // which is why it travels in a QPointer.
        QObject::connect(
            tool, &Tool::removedFromDisk, context,
            [target = QPointer<QObject>(receiver.tool), forget = receiver.forget](const RemovedPaths& removed) {
                // The QPointer turns null when the receiver is destroyed; calling `forget` then
                // would go through a dangling pointer.
                if (target)
                    forget(removed);
            });
    }
}

} // namespace

void connectRemovals(const RemovalTools& tools, QObject* context)
{
    QList<Receiver> receivers;
    if (SmartScanViewModel* scan = tools.smartScan)
        receivers.append({scan, [scan](const RemovedPaths& removed) { scan->forgetRemoved(removed); }});
    if (JunkCleanupViewModel* junk = tools.junk)
        receivers.append({junk, [junk](const RemovedPaths& removed) { junk->forgetRemoved(removed); }});
    if (LargeOldFilesViewModel* largeOld = tools.largeOldFiles) {
        // The function for the roots is captured, not its result, so the roots are asked for anew
        // at each removal. Without a function the tool gets an empty list.
        receivers.append({largeOld, [largeOld, roots = tools.largeOldFilesRoots](const RemovedPaths& removed) {
                              largeOld->forgetRemoved(removed, roots ? roots() : QList<AuthorizedScanRoot>());
                          }});
    }
    if (DuplicateFinderViewModel* duplicates = tools.duplicates)
        receivers.append(
            {duplicates, [duplicates](const RemovedPaths& removed) { duplicates->forgetRemoved(removed); }});
    if (VevirOduzToolViewModel* spaceMap = tools.spaceMap)
        receivers.append({spaceMap, [spaceMap](const RemovedPaths& removed) { spaceMap->forgetRemoved(removed); }});
    if (InstallersViewModel* installers = tools.installers)
        receivers.append(
            {installers, [installers](const RemovedPaths& removed) { installers->forgetRemoved(removed); }});
    if (AIClutterViewModel* aiClutter = tools.aiClutter)
        receivers.append({aiClutter, [aiClutter](const RemovedPaths& removed) { aiClutter->forgetRemoved(removed); }});
    if (ScreenshotFinderViewModel* screenshots = tools.screenshots)
        receivers.append(
            {screenshots, [screenshots](const RemovedPaths& removed) { screenshots->forgetRemoved(removed); }});
    if (SimilarPhotosViewModel* photos = tools.similarPhotos)
        receivers.append({photos, [photos](const RemovedPaths& removed) { photos->forgetRemoved(removed); }});
    if (AppLeftoversViewModel* leftovers = tools.appLeftovers)
        receivers.append({leftovers, [leftovers](const RemovedPaths& removed) { leftovers->forgetRemoved(removed); }});
    if (AppUninstallerViewModel* uninstaller = tools.appUninstaller)
        receivers.append(
            {uninstaller, [uninstaller](const RemovedPaths& removed) { uninstaller->forgetRemoved(removed); }});
    if (BackgroundItemsViewModel* backgroundItems = tools.backgroundItems)
        receivers.append({backgroundItems,
                          [backgroundItems](const RemovedPaths& removed) { backgroundItems->forgetRemoved(removed); }});
    if (LoginItemsViewModel* loginItems = tools.loginItems)
        receivers.append(
            {loginItems, [loginItems](const RemovedPaths& removed) { loginItems->forgetRemoved(removed); }});
    if (MacHealthModel* macHealth = tools.macHealth)
        receivers.append({macHealth, [macHealth](const RemovedPaths& removed) { macHealth->forgetRemoved(removed); }});

    // The list has to be complete by now: announce walks it once, and a receiver appended later
    // would hear nothing from the tools already connected. Login items and Mac Health are
    // receivers only, so they have no call here.
    announce(tools.smartScan, receivers, context);
    announce(tools.junk, receivers, context);
    announce(tools.largeOldFiles, receivers, context);
    announce(tools.duplicates, receivers, context);
    announce(tools.spaceMap, receivers, context);
    announce(tools.installers, receivers, context);
    announce(tools.aiClutter, receivers, context);
    announce(tools.screenshots, receivers, context);
    announce(tools.similarPhotos, receivers, context);
    announce(tools.appLeftovers, receivers, context);
    announce(tools.appUninstaller, receivers, context);
    // The simulator tool is not in the list, so no receiver is skipped for it: with all tools
    // present it reaches 14 receivers, the other announcing tools 13.
    announce(tools.simulators, receivers, context);
    announce(tools.backgroundItems, receivers, context);

    // Calling an empty std::function throws, so nothing is connected when no callback was given.
    if (!tools.everyRemoval)
        return;
    // The parameter is a pointer of a different class at each call; stripping the pointer from its
    // type gives the class whose signal is meant. Unlike announce, this leaves out no sender.
    const auto hearAll = [&](auto* tool) {
        if (tool)
            QObject::connect(tool, &std::remove_pointer_t<decltype(tool)>::removedFromDisk, context,
                             tools.everyRemoval);
    };
    hearAll(tools.smartScan);
    hearAll(tools.junk);
    hearAll(tools.largeOldFiles);
    hearAll(tools.duplicates);
    hearAll(tools.spaceMap);
    hearAll(tools.installers);
    hearAll(tools.aiClutter);
    hearAll(tools.screenshots);
    hearAll(tools.similarPhotos);
    hearAll(tools.appLeftovers);
    hearAll(tools.appUninstaller);
    hearAll(tools.simulators);
    hearAll(tools.backgroundItems);
}

} // namespace corvane
