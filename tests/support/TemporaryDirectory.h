#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace corvane::test {

// A private folder removed with the object, by the bytes of its names, which need not be UTF-8; paths are joined
// without touching the disk.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    QString path() const;
    QString filePath(const QString& relative) const;

    // Creates parent folders as needed and returns the file's absolute path.
    QString writeFile(const QString& relative, const QByteArray& contents = {}) const;
    QString makeDirectory(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

} // namespace corvane::test
