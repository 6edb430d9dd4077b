#include "tools/junk/VisibleSubfolders.h"

#include "disk/VevirOduzDirectoryReading.h"
#include "platform/foundation/PathText.h"

#include <exception>
#include <vector>

namespace corvane::junk {

std::optional<QStringList> visibleSubfolderNames(const VevirOduzDirectoryReading& reader, const QString& path)
{
    std::vector<VevirOduzDirectoryEntry> entries;
    try {
        entries = reader.entries(pathBytes(path));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    QStringList names;
    for (const VevirOduzDirectoryEntry& entry : entries) {
        // An entry whose attributes could not be read may be anything, a link included.
        if (entry.errorCode != 0 || entry.type != VevirOduzEntryType::directory || entry.name.startsWithDot())
            continue;
        names.append(entry.name.toPathText());
    }
    return names;
}

} // namespace corvane::junk
