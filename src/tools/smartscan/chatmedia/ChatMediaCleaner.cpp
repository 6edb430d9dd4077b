#include "tools/smartscan/chatmedia/ChatMediaCleaner.h"

#include "platform/foundation/SaturatingSum.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace corvane::ChatMediaCleaner {

int unlinkEntry(int folder, const char* name)
{
    return ::unlinkat(folder, name, 0) == 0 ? 0 : errno;
}

Receipt clean(const QSet<ChatMediaAge>& ages, const ChatMediaScanner& scanner, Blocking blocking,
              const RemoveEntry& removeEntry)
{
    Receipt receipt;
    if (ages.isEmpty())
        return receipt;
    if (blocking == Blocking::telegramRunning) {
        receipt.wasBlocked = true;
        return receipt;
    }
    scanner.forEachMediaFolder([&](int folder, const QString& path) {
        // Read in full first: deleting while the folder is being read may make it skip names.
        for (const ChatMediaScanner::Entry& entry : scanner.mediaEntries(folder, path)) {
            if (!ages.contains(entry.file.age))
                continue;
            const int error = removeEntry(folder, entry.name.constData());
            if (error == 0) {
                receipt.freedBytes = saturatingAdd(receipt.freedBytes, entry.file.bytes);
                ++receipt.removedCount;
                receipt.removedPaths.append(entry.file.url);
            } else if (error != ENOENT) {
                ++receipt.skippedCount;
            }
        }
    });
    return receipt;
}

} // namespace corvane::ChatMediaCleaner
