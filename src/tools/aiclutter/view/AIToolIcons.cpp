/*
 * Finds the icon of a tool's installed application through two functions given at construction,
 * one that locates a bundle and one that reads its icon, and keeps each outcome per tool. shared()
 * wires them to the real system.
 */
#include "tools/aiclutter/view/AIToolIcons.h"

#include "platform/apps/ApplicationLocator.h"
#include "ui/AppIconCache.h"

namespace corvane {

AIToolIcons::AIToolIcons(Locate locate, IconForPath iconForPath)
    : locate_(std::move(locate))
    , iconForPath_(std::move(iconForPath))
{
}

AIToolIcons& AIToolIcons::shared()
{
    static AIToolIcons icons(
        [](const QString& identifier) { return ApplicationLocator::standard().bundlePath(identifier); },
        [](const QString& path) { return AppIconCache::shared().icon(path); });
    return icons;
}

std::optional<QString> AIToolIcons::applicationPath(const QString& bundleIdentifier) const
{
    return locate_(bundleIdentifier);
}

std::optional<QImage> AIToolIcons::applicationIcon(AITool tool)
{
    // Held during the lookup too, so two threads never look up the same tool at once. The mutex is
    // not recursive: neither function may call applicationIcon on this object.
    QMutexLocker lock(&mutex_);
    if (auto cached = cache_.constFind(tool); cached != cache_.constEnd())
        return *cached;
    std::optional<QImage> icon;
    for (const QString& identifier : iconBundleIdentifiers(tool)) {
        if (const std::optional<QString> path = applicationPath(identifier)) {
            const QImage image = iconForPath_(*path);
            if (!image.isNull())
                icon = image;
            // The first installed application ends the search even when its icon is null; later
            // identifiers are not tried.
            break;
        }
    }
    cache_.insert(tool, icon);
    return icon;
}

} // namespace corvane
