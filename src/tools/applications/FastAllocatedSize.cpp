#include "tools/applications/FastAllocatedSize.h"

#include "platform/fs/AllocatedTreeSize.h"

#include <QByteArray>

namespace corvane::FastAllocatedSize {

std::optional<Result> measure(const QByteArray& path, const std::stop_token& stop)
{
    // A NUL would cut the path short and measure another place.
    if (path.contains('\0'))
        return std::nullopt;
    AllocatedTreeSize size;
    if (measureAllocatedTree(path.constData(), stop, &size) != 0)
        return std::nullopt;
    return Result{size.bytes, size.containsSymbolicLink};
}

} // namespace corvane::FastAllocatedSize
