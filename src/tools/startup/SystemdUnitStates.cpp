/*
 * Works out from the files alone, without asking systemd, whether a unit file is turned on.
 * status() finds the file's folder in the user's or the system's search path, checks the folders
 * ahead of it for the same name, then looks for a link that starts the unit. The helpers read
 * entries without following a final link, because masks and dangling links have to be seen as they
 * are.
 */
#include "tools/startup/SystemdUnitStates.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/PathLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <optional>
#include <string>
#include <utility>

namespace corvane {

namespace {

// What lies at a path text, read by its bytes without following a final link; none when nothing
// does or it cannot be read.
std::optional<ItemKind> entryKind(const QString& path)
{
    ItemAttributes attributes;
    if (readItemAttributes(pathBytes(path).constData(), &attributes) != 0)
        return std::nullopt;
    return attributes.kind;
}

// Whether a link named name lies in any "*.wants" or "*.requires" folder of folder.
bool isWantedFrom(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QStringList dependencyFolders = dir.entryList({QStringLiteral("*.wants"), QStringLiteral("*.requires")},
                                                        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& dependencies : dependencyFolders) {
        // Only a symbolic link counts, not a plain file of that name, and its target is not looked
        // at.
        if (entryKind(dir.filePath(dependencies) + QLatin1Char('/') + name) == ItemKind::symbolicLink)
            return true;
    }
    return false;
}

// Whether anything of that name lies in folder, a dangling link included.
bool holdsEntry(const QString& folder, const QString& name)
{
    return entryKind(folder + QLatin1Char('/') + name).has_value();
}

} // namespace

SystemdUnitStates::SystemdUnitStates(SystemdUnitSearchPath userPath, SystemdUnitSearchPath systemPath)
    : userPath_(std::move(userPath))
    , systemPath_(std::move(systemPath))
{
}

SystemdUnitStates SystemdUnitStates::standard()
{
    // An unset variable reads as an empty string, which leaves the runtime folders out of the
    // user's path.
    return forUser(AppPaths::fromEnvironment().home(), SystemLocations::production(),
                   qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

SystemdUnitStates SystemdUnitStates::forUser(const QString& home, const SystemLocations& system,
                                             const QString& runtimeDirectory)
{
    return SystemdUnitStates(SystemdUnitSearchPath::user(home, system, runtimeDirectory),
                             SystemdUnitSearchPath::system(system));
}

// A mask is a link written to /dev/null or an empty regular file. A path that is missing or cannot
// be read is not one.
bool SystemdUnitStates::isMask(const QString& path)
{
    const QByteArray bytes = pathBytes(path);
    ItemAttributes attributes;
    if (readItemAttributes(bytes.constData(), &attributes) != 0)
        return false;
    if (attributes.kind == ItemKind::symbolicLink) {
        std::string written;
        if (!readSymbolicLink(bytes.constData(), &written))
            return false;
        QString target = pathText(QByteArrayView(written.data(), qsizetype(written.size())));
        // A relative target starts from the link's own folder. "/etc/systemd/user/a.service"
        // written as "../../../dev/null" becomes "/etc/systemd/user/../../../dev/null", which
        // cleans to "/dev/null". Only this one link is read, so a link to another link to
        // /dev/null does not match.
        if (!target.startsWith(QLatin1Char('/')))
            target = path.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/') + target;
        return QDir::cleanPath(target) == QLatin1String("/dev/null");
    }
    return attributes.kind == ItemKind::regularFile && attributes.size == 0;
}

bool SystemdUnitStates::isLoadableName(const QString& fileName)
{
    const QByteArray bytes = pathBytes(fileName);
    // The limit counts encoded bytes, not characters.
    if (bytes.isEmpty() || bytes.size() > 255)
        return false;
    for (const char byte : bytes) {
        // Plain ASCII only: each byte of an accented letter falls outside these ranges, so such a
        // name is refused.
        const bool allowed = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9') || byte == ':' || byte == '-' || byte == '_' || byte == '.' || byte == '\\'
            || byte == '@';
        if (!allowed)
            return false;
    }
    return true;
}

std::optional<BackgroundItemStatus> SystemdUnitStates::status(const QString& unitPath) const
{
    // The mask itself gets no status; the unit it turns off is reported disabled from its own file
    // further down.
    if (isMask(unitPath))
        return std::nullopt;
    const QFileInfo file(unitPath);
    const QString name = file.fileName();
    if (!isLoadableName(name))
        return BackgroundItemStatus::disabled;
    const QString folder = QDir::cleanPath(file.path());
    const SystemdUnitSearchPath* path = &userPath_;
    // The user's path is tried first, and the system's only when the folder is not in it. `path`
    // and `position` have to change together, as the position is used to index that list.
    qsizetype position = userPath_.indexOf(folder);
    if (position < 0) {
        path = &systemPath_;
        position = systemPath_.indexOf(folder);
    }
    // A folder in neither path has no precedence to check, so only its own dependency folders can
    // turn the unit on.
    if (position < 0)
        return isWantedFrom(folder, name) ? BackgroundItemStatus::enabled : BackgroundItemStatus::disabled;

    // The first file of the name is the unit: a mask there turns it off, any other hides this one.
    for (qsizetype earlier = 0; earlier < position; ++earlier) {
        const QString before = path->folders.at(earlier);
        if (!holdsEntry(before, name))
            continue;
        // For a unit in /usr/lib/systemd/user, an empty file of its name in /etc/systemd/user
        // gives disabled, while a real unit file there gives none, since that one is the unit.
        if (isMask(before + QLatin1Char('/') + name))
            return BackgroundItemStatus::disabled;
        return std::nullopt;
    }
    // All folders of the path are searched, later ones included, since the link need not lie
    // beside the unit: one in ~/.config/systemd/user/default.target.wants enables a unit from
    // /usr/lib/systemd/user.
    for (const QString& each : path->folders) {
        if (isWantedFrom(each, name))
            return BackgroundItemStatus::enabled;
    }
    return BackgroundItemStatus::disabled;
}

} // namespace corvane
