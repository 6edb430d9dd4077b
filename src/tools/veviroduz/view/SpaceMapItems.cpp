/*
 * Gives QML one process-wide object that answers questions about an item. Its methods unwrap the
 * value, pass the item to the free functions that hold the rules, and turn the enum results into
 * strings QML can compare. Route texts go the other way, from a string back to an AppRoute. The
 * shared object is either installed beforehand or made on first use, and reveal goes through the
 * function given at construction.
 */
#include "tools/veviroduz/view/SpaceMapItems.h"

#include "platform/apps/FileManagerReveal.h"
#include "platform/apps/LocalFileActions.h"
#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/view/SpaceMapHandOff.h"
#include "tools/veviroduz/view/SpaceMapItemLook.h"
#include "tools/veviroduz/view/SpaceMapRowRules.h"

#include <QJSEngine>
#include <QPointer>

namespace corvane {
namespace {

// A QPointer turns null when its object is destroyed, so sharedInstance then makes a new one
// instead of returning a dangling pointer.
QPointer<SpaceMapItems> installedSpaceMapItems;

} // namespace

SpaceMapItems::SpaceMapItems(Reveal reveal, QObject* parent)
    : QObject(parent)
    , reveal_(std::move(reveal))
{
    // An empty Reveal selects the file manager; a caller that passes its own function replaces
    // that step.
    if (!reveal_)
        reveal_ = [](const QStringList& paths) { revealInFileManager(paths); };
}

SpaceMapItems* SpaceMapItems::sharedInstance()
{
    // Made once for the process when nothing was installed; it lives as long as the process.
    if (installedSpaceMapItems == nullptr)
        installedSpaceMapItems = new SpaceMapItems(Reveal());
    return installedSpaceMapItems;
}

void SpaceMapItems::setSharedInstance(SpaceMapItems* items)
{
    // Neither takes ownership nor deletes the object installed before. After a null, the next
    // sharedInstance call makes a default one. Callers that already hold the earlier object keep
    // using it.
    installedSpaceMapItems = items;
}

SpaceMapItems* SpaceMapItems::create(QQmlEngine*, QJSEngine*)
{
    SpaceMapItems* items = sharedInstance();
    // Shared with other engines and C++ code: the engine must not delete it.
    QJSEngine::setObjectOwnership(items, QJSEngine::CppOwnership);
    return items;
}

QString SpaceMapItems::iconLook(const SpaceMapItemValue& item) const
{
    // These strings are what QML compares against, so renaming one means changing its users too.
    // The file case shares the final return.
    switch (spaceMapIconLook(item.item())) {
    case SpaceMapIconLook::application:
        return QStringLiteral("application");
    case SpaceMapIconLook::folder:
        return QStringLiteral("folder");
    case SpaceMapIconLook::file:
        break;
    }
    return QStringLiteral("file");
}

QString SpaceMapItems::folderKind(const SpaceMapItemValue& item) const
{
    return toString(spaceMapFolderKind(item.item()));
}

QString SpaceMapItems::pathExtension(const SpaceMapItemValue& item) const
{
    return spaceMapPathExtension(item.item().url);
}

QColor SpaceMapItems::rowTint(const SpaceMapItemValue& item) const
{
    return spaceMapRowTint(item.item());
}

QString SpaceMapItems::rowAction(const SpaceMapItemValue& item, bool canSelect) const
{
    switch (spaceMapRowAction(item.item(), canSelect)) {
    case SpaceMapRowAction::toggle:
        return QStringLiteral("toggle");
    case SpaceMapRowAction::open:
        return QStringLiteral("open");
    case SpaceMapRowAction::nothing:
        break;
    }
    return QStringLiteral("nothing");
}

QString SpaceMapItems::rowMark(const SpaceMapItemValue& item, bool canSelect, bool canHandOff) const
{
    switch (spaceMapRowMark(item.item(), canSelect, canHandOff)) {
    case SpaceMapRowMark::handOffChip:
        return QStringLiteral("handOffChip");
    case SpaceMapRowMark::lock:
        return QStringLiteral("lock");
    case SpaceMapRowMark::nothing:
        break;
    }
    return QStringLiteral("nothing");
}

bool SpaceMapItems::rowShowsChevron(const SpaceMapItemValue& item, bool canSelect) const
{
    return spaceMapRowShowsChevron(item.item(), canSelect);
}

QString SpaceMapItems::routeTitle(const QString& route) const
{
    // The route arrives as text, so it may name no route; the result is then an empty string. The
    // two methods below follow the same rule.
    const std::optional<AppRoute> known = appRouteFromString(route);
    // The qualification is needed: inside the class, the member routeTitle hides the free function
    // of that name.
    return known ? corvane::routeTitle(*known) : QString();
}

QString SpaceMapItems::handOffEntryTitle(const QString& route) const
{
    const std::optional<AppRoute> known = appRouteFromString(route);
    return known ? spaceMapHandOffEntryTitle(*known) : QString();
}

QString SpaceMapItems::handOffChipLabel(const QString& displayName, const QString& route) const
{
    const std::optional<AppRoute> known = appRouteFromString(route);
    return known ? spaceMapHandOffChipLabel(displayName, *known) : QString();
}

void SpaceMapItems::reveal(const SpaceMapItemValue& item) const
{
    // A folder's url ends in "/": without it, the folder is shown in its parent rather than opened.
    revealLocalFile(item.item().url.adjusted(QUrl::StripTrailingSlash), reveal_);
}

} // namespace corvane
