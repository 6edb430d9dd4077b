#pragma once

#include <QString>
#include <QStringList>

class QUrl;

namespace corvane {

// An absolute path without ".", ".." or empty pieces and without a trailing "/". A ".."
// at the top stays at "/", as the file system itself treats it.
QString standardizedPath(const QString& path);
QString standardizedPath(const QUrl& fileUrl);

// The components of a standardised absolute path, "/" first: "/a/b" gives "/", "a", "b".
QStringList pathComponents(const QString& standardizedAbsolutePath);

} // namespace corvane
