/*
 * Renames a damaged file, together with companions that share its name plus a suffix, to a
 * time-stamped name beside it. A free target name is sought first, then the main file moves, then
 * each companion that exists. The first failing rename ends the work with nullopt and, if the
 * caller asked for it, a problem text.
 */
#include "platform/foundation/CorruptFileAside.h"

#include "platform/foundation/SystemErrorText.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

namespace corvane {

namespace {

bool entryExists(const QString& path)
{
    struct stat status {};
    // lstat also counts a dangling link as taken. Other lookup errors read as absent, but the
    // rename still refuses to replace anything.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// rename(2) without replacing, and not QFile::rename, which would fall back to copying.
int renameWithoutReplacing(const QString& from, const QString& to)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                       RENAME_NOREPLACE)
            == 0
        ? 0
        : errno;
}

bool anyTaken(const QString& target, const QStringList& companionSuffixes)
{
    if (entryExists(target))
        return true;
    // Companions keep their suffix after the new name, so a target is free only if all those names
    // are too.
    for (const QString& suffix : companionSuffixes) {
        if (entryExists(target + suffix))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> moveCorruptFileAside(const QString& path, const QStringList& companionSuffixes, QString* problem)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString target = path + QStringLiteral(".corrupt-") + stamp;
    // Two moves within one second share a stamp: the second gets "-1" appended, the next "-2".
    for (int attempt = 1; anyTaken(target, companionSuffixes); ++attempt)
        target = path + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(attempt);
    const auto fail = [problem](const QString& what, int code) -> std::optional<QString> {
        if (problem != nullptr)
            *problem = QStringLiteral("%1 could not be moved aside: %2").arg(what, systemErrorText(code));
        return std::nullopt;
    };
    // Companions left without their file are moved aside alone.
    if (const int code = renameWithoutReplacing(path, target);
        code != 0 && (code != ENOENT || companionSuffixes.isEmpty()))
        return fail(path, code);
    for (const QString& suffix : companionSuffixes) {
        if (!entryExists(path + suffix))
            continue;
        // Left behind, a database's log would be read into the new file that takes its place.
        if (const int code = renameWithoutReplacing(path + suffix, target + suffix); code != 0)
            return fail(path + suffix, code);
    }
    // Also reached when only companions were there to move, so a file of this name need not exist.
    return target;
}

} // namespace corvane
