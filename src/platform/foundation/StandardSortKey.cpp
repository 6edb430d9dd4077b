/*
 * The constructor takes the collation key from the calling thread's collator; compare orders by
 * that key and falls back to the kept text when the keys tie.
 */
#include "platform/foundation/StandardSortKey.h"

#include "platform/foundation/StandardCompare.h"

namespace corvane {

StandardSortKey::StandardSortKey(const QString& text)
    : key_(standardCollator().sortKey(text))
    , text_(text)
{
}

int StandardSortKey::compare(const StandardSortKey& other) const
{
    const int collated = key_.compare(other.key_);
    if (collated != 0)
        return collated < 0 ? -1 : 1;
    const int plain = QString::compare(text_, other.text_, Qt::CaseSensitive);
    return plain < 0 ? -1 : (plain > 0 ? 1 : 0);
}

} // namespace corvane
