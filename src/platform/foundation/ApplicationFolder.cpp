#include "platform/foundation/ApplicationFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace corvane {

ApplicationFolderError::ApplicationFolderError(QString path, QString reason)
    : path_(std::move(path))
    , reason_(std::move(reason))
{
}

QString ApplicationFolderError::description() const
{
    return QStringLiteral("The folder \u201c%1\u201d could not be created: %2.").arg(path_, reason_);
}

namespace {

bool isDirectory(const QByteArray& encoded)
{
    struct stat status {};
    return ::stat(encoded.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

void ensureApplicationFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList pieces = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString& piece : pieces) {
        current += QLatin1Char('/') + piece;
        const QByteArray encoded = QFile::encodeName(current);
        if (isDirectory(encoded))
            continue;
        if (::mkdir(encoded.constData(), 0700) != 0 && !(errno == EEXIST && isDirectory(encoded))) {
            const int error = errno;
            const QString reason = error == EEXIST ? QStringLiteral("a file is in the way")
                                                   : QString::fromLocal8Bit(std::strerror(error));
            throw ApplicationFolderError(current, reason);
        }
    }
}

} // namespace corvane
