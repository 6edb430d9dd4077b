/*
 * Places unusual file system entries for tests and reports what is on disk afterwards. The placing
 * functions throw when they fail, whereas fileContents and permissionsOf answer with a marker
 * value that a comparison can show. Paths handed to system calls go through QFile::encodeName.
 */
#include "support/FileEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {

const char* describe(OddEntry entry)
{
    switch (entry) {
    case OddEntry::fifo:
        return "a FIFO";
    case OddEntry::linkToDevice:
        return "a link to /dev/zero";
    }
    return "?";
}

void placeOddEntry(OddEntry entry, const QString& path)
{
    switch (entry) {
    case OddEntry::fifo:
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            throw std::runtime_error("could not make a FIFO at " + path.toStdString());
        return;
    case OddEntry::linkToDevice:
        placeLink(path, QStringLiteral("/dev/zero"));
        return;
    }
}

QStringList entriesBelow(const QString& folder)
{
    const QDir base(folder);
    QStringList entries;
    // Hidden brings in dot files, and System brings in FIFOs and broken links, which the walk
    // would otherwise pass over.
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo entry = walk.fileInfo();
        // isDir() follows links, so isSymLink() is needed to keep a link to a folder from getting
        // a slash. A folder "a" holding "b", next to a link "l", gives "a/", "a/b", "l".
        entries.append(base.relativeFilePath(entry.filePath())
                       + (entry.isDir() && !entry.isSymLink() ? QStringLiteral("/") : QString()));
    }
    entries.sort();
    return entries;
}

std::string listing(const QStringList& entries)
{
    return entries.join(QLatin1Char('\n')).toStdString();
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void placeLink(const QString& path, const QString& target)
{
    // The target need not exist, and a relative one is resolved from the folder of the link.
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0)
        throw std::runtime_error("could not make a link at " + path.toStdString());
}

int permissionsOf(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // Keeps the set-user-ID, set-group-ID and sticky bits along with the nine access bits, and
    // drops the file type.
    return static_cast<int>(status.st_mode & 07777);
}

// umask returns the mask it replaces, which the destructor puts back. The mask belongs to the
// whole process, so other threads are affected while the scope lasts, and nested scopes must end
// in reverse order.
ScopedUmask::ScopedUmask(mode_t mask)
    : previous_(::umask(mask))
{
}

ScopedUmask::~ScopedUmask()
{
    ::umask(previous_);
}

} // namespace corvane::test
