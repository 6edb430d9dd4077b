/*
 * Provides a directory reader that can refuse chosen folders, and a writer of minimal app bundles
 * that throws when the disk refuses.
 */
#include "LeftoverTestSupport.h"

#include "disk/FallbackDirectoryReader.h"
#include "disk/VevirOduzDirectoryReaderError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <stdexcept>

namespace corvane::test {

ScriptedDirectoryReader::ScriptedDirectoryReader()
    : standard_(makeStandardDirectoryReader())
{
}

std::vector<VevirOduzDirectoryEntry> ScriptedDirectoryReader::entries(const QByteArray& directoryPath) const
{
    // Cleaned before both uses, so `denied` must hold clean paths: an entry with a trailing slash
    // would never match.
    const QString folder = QDir::cleanPath(QFile::decodeName(directoryPath));
    // Runs before the refusal and the real listing, so whatever the hook changes on disk or in
    // `denied` already counts for this call.
    if (onListing)
        onListing(folder);
    if (denied.contains(folder))
        throw VevirOduzDirectoryReaderError(directoryPath, EACCES);
    return standard_->entries(directoryPath);
}

QString writeBundle(const QString& path, const QString& identifier, const PlistEntries& extra)
{
    PlistEntries info;
    if (!identifier.isEmpty())
        info.append({QStringLiteral("CFBundleIdentifier"), identifier});
    info += extra;
    if (!QDir().mkpath(path + QStringLiteral("/Contents")))
        throw std::runtime_error("cannot make the bundle folder");
    QFile file(path + QStringLiteral("/Contents/Info.plist"));
    if (!file.open(QIODevice::WriteOnly) || file.write(plistXml(info)) < 0)
        throw std::runtime_error("cannot write the Info.plist");
    return path;
}

} // namespace corvane::test
