#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace corvane::test {

TemporaryDirectory::TemporaryDirectory()
    : dir_(QDir::tempPath() + QStringLiteral("/corvane-test-XXXXXX"))
{
    if (!dir_.isValid())
        throw std::runtime_error("could not create a temporary folder");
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
