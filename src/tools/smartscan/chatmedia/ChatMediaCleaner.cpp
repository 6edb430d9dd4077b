#include "tools/smartscan/chatmedia/ChatMediaCleaner.h"

#include "cleanup/CleanupLogging.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalJournal.h"
#include "cleanup/removal/RemovalRun.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace corvane::ChatMediaCleaner {

namespace {

// A folder's files to delete, written down in the removal run open on this thread before any
// goes, so that a clean killed midway has the ones it deleted counted at the next launch. The
// files it leaves, or finds gone, are forgotten. Without a journal they go unrecorded, as an
// unlink needs no finishing.
class RecordedUnlinks {
public:
    RecordedUnlinks(int folder, const QString& path, const std::vector<const ChatMediaScanner::Entry*>& entries)
    {
        const RemovalRecording recording = installedRemovalRecording();
        if (!recording.journal || entries.empty())
            return;
        std::vector<RemovalJournal::PlannedUnlink> files;
        for (const ChatMediaScanner::Entry* entry : entries) {
            ItemAttributes attributes;
            if (readItemAttributesAt(folder, entry->name.constData(), &attributes) != 0)
                attributes.identity = {};
            files.push_back(
                {pathBytes(path).toStdString(), entry->name.toStdString(), attributes.identity, entry->file.bytes});
        }
        try {
            acts_ = recording.journal->beginUnlinks(files, recording.run);
        } catch (const AppError& error) {
            qCWarning(lcCleanup, "Chat media deletions go unrecorded: %s", qUtf8Printable(error.description()));
            return;
        }
        if (acts_.size() == files.size())
            journal_ = recording.journal;
    }

    ~RecordedUnlinks()
    {
        if (!journal_)
            return;
        try {
            journal_->forgetNow(leftInPlace_);
        } catch (const AppError& error) {
            qCWarning(lcCleanup, "Chat media left in place stays written down: %s",
                      qUtf8Printable(error.description()));
        }
    }
    RecordedUnlinks(const RecordedUnlinks&) = delete;
    RecordedUnlinks& operator=(const RecordedUnlinks&) = delete;

    void ended(std::size_t position, bool deleted)
    {
        if (!journal_)
            return;
        if (deleted)
            journal_->finish(acts_[position]);
        else
            leftInPlace_.push_back(acts_[position]);
    }

private:
    std::shared_ptr<RemovalJournal> journal_;
    std::vector<qint64> acts_;
    std::vector<qint64> leftInPlace_;
};

} // namespace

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
    // Ends as the receipt goes back to Smart Scan, which counts what was freed.
    const RemovalRun run(installedRemovalRecording().journal);
    scanner.forEachMediaFolder([&](int folder, const QString& path) {
        // Read in full first: deleting while the folder is being read may make it skip names.
        const std::vector<ChatMediaScanner::Entry> entries = scanner.mediaEntries(folder, path);
        std::vector<const ChatMediaScanner::Entry*> ticked;
        for (const ChatMediaScanner::Entry& entry : entries) {
            if (ages.contains(entry.file.age))
                ticked.push_back(&entry);
        }
        RecordedUnlinks recorded(folder, path, ticked);
        for (std::size_t position = 0; position < ticked.size(); ++position) {
            const ChatMediaScanner::Entry& entry = *ticked[position];
            const int error = removeEntry(folder, entry.name.constData());
            recorded.ended(position, error == 0);
            if (error == 0) {
                receipt.freedBytes = saturatingAdd(receipt.freedBytes, entry.file.bytes);
                ++receipt.removedCount;
                receipt.removedFiles.insert(entry.file.url, entry.file.bytes);
            } else if (error != ENOENT) {
                ++receipt.skippedCount;
            }
        }
    });
    return receipt;
}

} // namespace corvane::ChatMediaCleaner
