#pragma once

#include "platform/foundation/AppPaths.h"
#include "platform/fs/ItemAttributes.h"
#include "support/HomeFixture.h"
#include "support/TemporaryDirectory.h"
#include "tools/junk/JunkCleanFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <stdexcept>

namespace corvane::test {

// What the disk holds for the item, as the tools count it.
inline qint64 allocatedSizeOf(const QString& path)
{
    ItemAttributes attributes;
    if (readItemAttributes(QFile::encodeName(path).constData(), &attributes) != 0)
        throw std::runtime_error("nothing at " + path.toStdString());
    return attributes.allocatedSize;
}

// The junk engine's fixture home, which is the process's home while it lives, with the app's
// own folders and a Trash of the test's own beside it.
struct PlantedToolHome {
    QString home() const { return junk.home.homePath(); }
    QString relativeToHome(const QString& path) const { return path.mid(home().size() + 1); }

    AppPaths appPaths() const
    {
        return AppPaths(AppPaths::Locations{home(),
                                            dir.filePath(QStringLiteral("data")),
                                            dir.filePath(QStringLiteral("cache")),
                                            {},
                                            dir.filePath(QStringLiteral("tmp"))});
    }

    QString intoTestTrash(const QString& path)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("trash")));
        const QString destination =
            dir.filePath(QStringLiteral("trash/%1-%2").arg(++trashed).arg(QFileInfo(path).fileName()));
        if (!QFile::rename(path, destination))
            throw std::runtime_error("could not move " + path.toStdString());
        return destination;
    }

    JunkCleanFixture junk;
    ScopedHome scopedHome{junk.home.homePath()};
    TemporaryDirectory dir;
    int trashed = 0;
};

} // namespace corvane::test
