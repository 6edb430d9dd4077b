#pragma once

#include "tools/smartscan/chatmedia/ChatMediaAge.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>

namespace corvane {

class ChatMediaScanner;

// Deletes Telegram's chat media of the ticked ages at once, never to the Trash. The media
// folders are listed afresh, so ages are those of this moment: a file opened since the scan is
// recent now and stays. Blocks; run it off the GUI thread.
namespace ChatMediaCleaner {

struct Receipt {
    qint64 freedBytes = 0; // the blocks of the files deleted
    qint64 removedCount = 0;
    qint64 skippedCount = 0; // files that could not be deleted
    bool wasBlocked = false; // nothing was tried, as Telegram was running
    // Each file deleted, in the text form that keeps its bytes, with the blocks it freed.
    QHash<QString, qint64> removedFiles;

    bool operator==(const Receipt&) const = default;
};

enum class Blocking : std::uint8_t {
    none,
    telegramRunning, // Telegram holds its media open: nothing is removed
};

// Deletes one name inside an opened folder: 0, or the errno that kept it.
using RemoveEntry = std::function<int(int folder, const char* name)>;

// unlinkat(2) relative to the folder, so a folder swapped for a link after it was opened
// cannot turn the deletion elsewhere.
int unlinkEntry(int folder, const char* name);

// Deletes every media file whose age is one of `ages`. A file gone already counts nowhere;
// any other failure counts once in `skippedCount`. With no ages, nothing is looked at.
Receipt clean(const QSet<ChatMediaAge>& ages, const ChatMediaScanner& scanner, Blocking blocking,
              const RemoveEntry& removeEntry = unlinkEntry);

} // namespace ChatMediaCleaner

} // namespace corvane
