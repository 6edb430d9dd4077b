#include "storage/StandardRecordOrder.h"

#include "platform/foundation/StandardCompare.h"
#include "storage/FileInventoryRecord.h"

namespace corvane {

bool precedesInStandardOrder(const FileInventoryRecord& left, const FileInventoryRecord& right)
{
    if (left.allocatedSize != right.allocatedSize)
        return left.allocatedSize > right.allocatedSize;
    const int byPath = standardCompare(left.relativePath, right.relativePath);
    if (byPath != 0)
        return byPath < 0;
    // SQLite's default collation compares UTF-8 bytes, which UTF-16 order does not always match.
    return left.id.toUtf8() < right.id.toUtf8();
}

} // namespace corvane
