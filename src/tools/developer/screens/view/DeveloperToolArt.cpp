/*
 * Answers QML's questions about a developer tool by mapping the QML enum value to a DeveloperTool
 * and reading that tool's look, logo or installed application. sharedInstance and create hand out
 * one object, so C++ and QML work with the same art, and finding an application goes through the
 * function given to the constructor.
 */
#include "tools/developer/screens/view/DeveloperToolArt.h"

#include "platform/apps/ApplicationLocator.h"
#include "tools/developer/screens/DeveloperToolLogoCache.h"
#include "tools/junk/JunkCleanupCategory.h"

#include <QQmlEngine>

namespace corvane {

namespace {

DeveloperToolArt* installedArt = nullptr;

DeveloperTool engineTool(DeveloperToolArt::Tool tool)
{
    // The cast to an unsigned index turns a negative value into a huge one, so a single comparison
    // catches both ends and a value outside the list shows as the generic tool.
    const auto index = static_cast<std::size_t>(tool);
    return index < developerToolCount ? allDeveloperTools()[index] : DeveloperTool::generic;
}

// The two enums are matched by position, so equal last values reveal an entry added or removed on
// one side only; two swapped entries would still compile.
static_assert(static_cast<int>(DeveloperToolArt::Tool::Generic) == static_cast<int>(DeveloperTool::generic));

} // namespace

DeveloperToolArt::DeveloperToolArt(Locate locate, QObject* parent)
    : QObject(parent)
    , locate_(std::move(locate))
{
}

DeveloperToolArt* DeveloperToolArt::sharedInstance()
{
    if (installedArt)
        return installedArt;
    static DeveloperToolArt art(
        [](const QString& identifier) { return ApplicationLocator::standard().bundlePath(identifier); });
    return &art;
}

void DeveloperToolArt::setSharedInstance(DeveloperToolArt* art)
{
    // The pointer is borrowed, and null brings the default instance back.
    installedArt = art;
}

DeveloperToolArt* DeveloperToolArt::create(QQmlEngine*, QJSEngine*)
{
    DeveloperToolArt* art = sharedInstance();
    // Without this the engine would take ownership of the returned object and delete a static or
    // caller-owned instance.
    QQmlEngine::setObjectOwnership(art, QQmlEngine::CppOwnership);
    return art;
}

int DeveloperToolArt::simulatorRuntimesCategory() const
{
    return static_cast<int>(JunkCleanupCategory::xcodeSimulatorRuntimes);
}

int DeveloperToolArt::simulatorsCategory() const
{
    return static_cast<int>(JunkCleanupCategory::xcodeDeviceSupport);
}

QString DeveloperToolArt::title(Tool tool) const
{
    return corvane::title(engineTool(tool));
}

QColor DeveloperToolArt::topColour(Tool tool) const
{
    return QColor(QRgb(look(engineTool(tool)).topColour));
}

QColor DeveloperToolArt::bottomColour(Tool tool) const
{
    return QColor(QRgb(look(engineTool(tool)).bottomColour));
}

QString DeveloperToolArt::symbol(Tool tool) const
{
    return look(engineTool(tool)).symbolName;
}

QString DeveloperToolArt::logoPath(Tool tool) const
{
    const std::optional<QString> name = look(engineTool(tool)).logoName;
    if (!name)
        return {};
    const std::optional<DeveloperToolLogo> logo = DeveloperToolLogoCache::shared().logo(*name);
    return logo ? logo->fillPath : QString();
}

QUrl DeveloperToolArt::installedApplication(Tool tool) const
{
    const std::optional<QString> identifier = look(engineTool(tool)).installedBundleIdentifier;
    if (!identifier)
        return {};
    const std::optional<QString> path = locate_(*identifier);
    return path ? QUrl::fromLocalFile(*path) : QUrl();
}

} // namespace corvane
