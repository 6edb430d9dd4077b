#include "platform/apps/ApplicationLocator.h"

#include "platform/apps/InfoPlist.h"
#include "platform/foundation/SystemLocations.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {
namespace {

bool isBundleName(const QString& name)
{
    return name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive);
}

std::optional<QString> searchFolder(const QString& folder, const QString& identifier, int depth)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    QStringList subfolders;
    for (const QFileInfo& entry : entries) {
        if (!isBundleName(entry.fileName())) {
            subfolders << entry.filePath();
            continue;
        }
        const auto info = InfoPlist::readFromBundle(entry.filePath());
        if (info && info->bundleIdentifier().compare(identifier, Qt::CaseInsensitive) == 0)
            return entry.filePath();
    }
    if (depth > 0) {
        for (const QString& subfolder : subfolders) {
            if (auto found = searchFolder(subfolder, identifier, depth - 1))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace

ApplicationLocator::ApplicationLocator(QStringList searchRoots)
    : roots_(std::move(searchRoots))
{
}

QStringList ApplicationLocator::defaultSearchRoots(const SystemLocations& locations, const QString& homePath)
{
    return {
        locations.applications(),
        locations.systemApplications(),
        QDir(homePath).filePath(QStringLiteral("Applications")),
    };
}

const ApplicationLocator& ApplicationLocator::standard()
{
    static const ApplicationLocator locator(defaultSearchRoots(SystemLocations::production(), QDir::homePath()));
    return locator;
}

std::optional<QString> ApplicationLocator::bundlePath(const QString& bundleIdentifier) const
{
    if (bundleIdentifier.isEmpty())
        return std::nullopt;
    for (const QString& root : roots_) {
        if (auto found = searchFolder(root, bundleIdentifier, 1))
            return found;
    }
    return std::nullopt;
}

} // namespace corvane
