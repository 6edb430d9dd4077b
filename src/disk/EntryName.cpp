/*
 * Keeps a name as an offset and a size into a byte block, and copies or decodes that range when
 * asked.
 */
#include "disk/EntryName.h"

#include "platform/foundation/PathText.h"

#include <QString>

#include <utility>

namespace corvane {

EntryName::EntryName(const char* bytes)
    : EntryName(QByteArray(bytes))
{
}

EntryName::EntryName(QByteArray bytes)
    : block_(std::move(bytes))
    , size_(block_.size())
{
}

EntryName::EntryName(QByteArray block, qsizetype offset, qsizetype size)
    : block_(std::move(block))
    , offset_(offset)
    , size_(size)
{
    // In a 10-byte block, offset 7 allows a size up to 3.
    Q_ASSERT(offset >= 0 && size >= 0 && offset + size <= block_.size());
}

QByteArray EntryName::toByteArray() const
{
    // A deep copy, so the result does not keep the listing's block alive.
    return QByteArray(block_.constData() + offset_, size_);
}

QString EntryName::toString() const
{
    return QString::fromUtf8(block_.constData() + offset_, size_);
}

QString EntryName::toPathText() const
{
    return pathText(QByteArrayView(block_.constData() + offset_, size_));
}

} // namespace corvane
