#pragma once

#include "platform/foundation/PropertyList.h"
#include "support/FakeTool.h"
#include "support/TemporaryDirectory.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {

// A folder that stands for "/" to the helper: its tools, its /proc control file and its
// private runtime folder.
class HelperTestRoot {
public:
    HelperTestRoot() { ::chmod(QFile::encodeName(runtimeFolder()).constData(), 0700); }

    QString path() const { return directory_.path(); }
    QString filePath(const QString& relative) const { return directory_.filePath(relative); }
    QString runtimeFolder() const { return directory_.makeDirectory("run/corvane-maintenance-helper"); }

    // A fake system tool at its absolute path under the root; "@ROOT@" in the body is the quoted root.
    QString tool(const QString& absolutePath, const QByteArray& body) const
    {
        QByteArray text = body;
        text.replace("@ROOT@", "'" + QFile::encodeName(path()) + "'");
        return makeFakeTool(directory_, absolutePath.mid(1), text);
    }

    // A tool that writes its path and arguments, one a line, to `record` under the root and exits 0.
    QString recordingTool(const QString& absolutePath, const QString& record = QStringLiteral("argv")) const
    {
        return tool(absolutePath, "printf '%s\\n' \"$0\" \"$@\" >> @ROOT@/" + QFile::encodeName(record));
    }

    QStringList lines(const QString& relative) const
    {
        QFile file(filePath(relative));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList runtimeLeftovers() const
    {
        return QDir(runtimeFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    const TemporaryDirectory& directory() const { return directory_; }

    // The home folder of the test's own user as the helper finds it under the root, made on
    // first use; empty when the user has no password entry.
    QString clientHome() const
    {
        const passwd* entry = ::getpwuid(::geteuid());
        if (entry == nullptr || entry->pw_dir == nullptr)
            return {};
        return directory_.makeDirectory(QDir::cleanPath(QFile::decodeName(entry->pw_dir)).mid(1));
    }

    // A launchd property list (binary) with this label at `name` in the folder, made as needed.
    static QString writeLaunchItem(const QString& folder, const QString& name, const QVariant& label)
    {
        QVariantMap dictionary;
        dictionary.insert(QStringLiteral("Label"), label);
        dictionary.insert(QStringLiteral("Program"), QStringLiteral("/usr/bin/true"));
        return writeItemFile(folder, name, binaryPropertyList(dictionary));
    }

    static QString writeItemFile(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }

private:
    TemporaryDirectory directory_;
};

} // namespace corvane::test
