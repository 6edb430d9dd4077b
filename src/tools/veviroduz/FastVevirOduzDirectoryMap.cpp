/*
 * Derives the two reported figures from the map's node count and its root record.
 */
#include "tools/veviroduz/FastVevirOduzDirectoryMap.h"

#include <algorithm>
#include <limits>

namespace corvane {

FastVevirOduzDirectoryMap FastVevirOduzDirectoryMap::from(const VevirOduzMapHandle& map)
{
    FastVevirOduzDirectoryMap result;
    result.map = map;
    // The root is not counted: 5 nodes give 4 folders, and an empty map's -1 becomes 0.
    result.directoryCount = std::max<qint64>(map.nodeCount() - 1, 0);
    // The limit is applied while still unsigned, as a larger value would turn negative in the
    // cast.
    if (const std::optional<VevirOduzCompactNodeRecord> root = map.record(0))
        result.allocatedBytes =
            static_cast<qint64>(std::min<quint64>(root->allocatedBytes, std::numeric_limits<qint64>::max()));
    return result;
}

} // namespace corvane
