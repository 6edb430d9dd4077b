/*
 * Creates a uniquely named folder under the system's temporary path, hands out paths in it and
 * deletes the tree at the end. Construction and writeFile() throw when they fail, so a test stops
 * there instead of running on a missing folder or file.
 */
#include "support/TemporaryDirectory.h"

#include "platform/fs/SafeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace corvane::test {

TemporaryDirectory::TemporaryDirectory()
    : dir_(QDir::tempPath() + QStringLiteral("/corvane-test-XXXXXX"))
{
    if (!dir_.isValid())
        throw std::runtime_error("could not create a temporary folder");
    // The destructor below does the removal, so QTemporaryDir must not do its own.
    dir_.setAutoRemove(false);
}

TemporaryDirectory::~TemporaryDirectory()
{
    // Qt would name a file that is not UTF-8 by other bytes and leave it.
    const QByteArray folder = QFile::encodeName(dir_.path());
    // Splits the path for removal by parent descriptor and name: "/tmp/corvane-test-Ab12Cd" gives
    // "/tmp" and "corvane-test-Ab12Cd". A slash at index 0 makes "/" the parent.
    const qsizetype slash = folder.lastIndexOf('/');
    const int parent = ::open(slash > 0 ? folder.first(slash).constData() : "/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool removed = parent >= 0 && !removeEntryTreeAt(parent, folder.constData() + slash + 1);
    if (parent >= 0)
        ::close(parent);
    // Qt's own removal is the fallback when the parent could not be opened or the tree was not
    // fully removed.
    if (!removed)
        dir_.remove();
}

QString TemporaryDirectory::path() const
{
    return dir_.path();
}

QString TemporaryDirectory::filePath(const QString& relative) const
{
    return dir_.filePath(relative);
}

QString TemporaryDirectory::writeFile(const QString& relative, const QByteArray& contents) const
{
    const QString full = filePath(relative);
    // QFile does not create missing folders, so the parents come first.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("could not write " + full.toStdString());
    file.write(contents);
    return full;
}

QString TemporaryDirectory::makeDirectory(const QString& relative) const
{
    const QString full = filePath(relative);
    QDir().mkpath(full);
    return full;
}

} // namespace corvane::test
