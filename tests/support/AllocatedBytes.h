#pragma once

#include "platform/fs/AllocatedTreeSize.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <stdexcept>

namespace corvane::test {

// What the disk holds at and below each path, as a removal that measures counts it.
inline qint64 allocatedTreeBytes(const QStringList& paths)
{
    qint64 total = 0;
    for (const QString& path : paths) {
        AllocatedTreeSize size;
        if (measureAllocatedTree(QFile::encodeName(path).constData(), {}, &size) != 0)
            throw std::runtime_error("could not measure " + path.toStdString());
        total += size.bytes;
    }
    return total;
}

} // namespace corvane::test
