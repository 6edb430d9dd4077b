#include "platform/apps/ApplicationBundle.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <string>

namespace corvane {
namespace {

// The Info.plist comes from whoever made the bundle: a name with a separator or a
// parent reference could point the icon reader at any file on the disk.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

// The path with every link resolved, named by its bytes; empty when some part is missing.
QString realPathText(const QString& path)
{
    std::string resolved;
    return resolveRealPath(pathBytes(path).constData(), &resolved) ? pathText(resolved) : QString();
}

// A link inside the bundle may point anywhere; only files that really lie in the bundle count.
QString existingFile(const QString& resources, const QString& bundleRoot, const QString& name)
{
    const QString path = resources + QLatin1Char('/') + name;
    const QString real = realPathText(path);
    PathStatus status;
    if (real.isEmpty() || lookUpPath(pathBytes(real).constData(), &status) != 0 || !status.isRegularFile)
        return {};
    if (!real.startsWith(bundleRoot))
        return {};
    return path;
}

} // namespace

std::optional<ApplicationBundle> ApplicationBundle::open(const QString& bundlePath)
{
    auto info = InfoPlist::readFromBundle(bundlePath);
    if (!info)
        return std::nullopt;
    return ApplicationBundle{QDir::cleanPath(bundlePath), std::move(*info)};
}

QString ApplicationBundle::fileName() const
{
    return QFileInfo(path).fileName();
}

QString ApplicationBundle::iconFilePath() const
{
    return findBundleIconFile(path, info);
}

QString ApplicationBundle::mainExecutablePath() const
{
    const QString name = info.executable();
    if (!isPlainFileName(name))
        return {};
    return QDir(path).filePath(QStringLiteral("Contents/MacOS/") + name);
}

QString findBundleIconFile(const QString& bundlePath, const InfoPlist& info)
{
    const QString resources = QDir(bundlePath).filePath(QStringLiteral("Contents/Resources"));
    const QString bundleRoot = realPathText(bundlePath) + QLatin1Char('/');
    if (bundleRoot.size() == 1)
        return {};
    for (const QString& name : {info.iconFile(), info.iconName()}) {
        if (!isPlainFileName(name))
            continue;
        if (!QFileInfo(name).suffix().isEmpty()) {
            if (QString found = existingFile(resources, bundleRoot, name); !found.isEmpty())
                return found;
        }
        for (const char* suffix : {".icns", ".png"}) {
            if (QString found = existingFile(resources, bundleRoot, name + QLatin1String(suffix)); !found.isEmpty())
                return found;
        }
    }
    return {};
}

} // namespace corvane
