#pragma once

#include "tools/smartscan/chatmedia/ChatMediaAge.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

struct ScanFinding;

// A chat app whose caches Smart Scan presents as chat media.
struct ChatApp {
    QString bundleIdentifier;
    QString name;
    QString mediaDescription;
};

// Telegram's downloaded chat media under a home folder, and the table of chat apps whose
// caches Smart Scan shows as chat media. A plain value made for one scan or one clean: it
// reads the disk afresh, never follows a symbolic link, writes nothing and never fails.
// Blocks; run it off the GUI thread. The chat-app table and its lookups need no scan and live
// with the Smart Scan values; the rest sits above them, since its findings are Smart Scan's.
class ChatMediaScanner {
public:
    // One media file as it is now.
    struct File {
        QString url;
        qint64 bytes = 0; // blocks on disk × 512, not the length
        ChatMediaAge age = ChatMediaAge::recent;

        bool operator==(const File&) const = default;
    };

    // A media file with its name inside the opened folder that holds it.
    struct Entry {
        QByteArray name;
        File file;
    };

    // Media not opened for this long is old.
    static constexpr qint64 oldAfterSeconds = 2'592'000;
    // Old media must take more than this to be worth a finding.
    static constexpr qint64 findingFloor = 999'999;

    QString home; // standardized
    QDateTime now; // every age is measured from it

    // None or one finding: the old media, when it takes a million bytes or more.
    QList<ScanFinding> scan() const;
    // The finding the files make: their old ones, when those take a million bytes or more.
    static QList<ScanFinding> findings(const QList<File>& files);

    // Every media file of every media folder, folder by folder.
    QList<File> mediaFiles() const;
    // "<group container>/<folder>/account-*/postbox/media" of every Telegram group container
    // under "Library/Group Containers", sorted by name at each level.
    QStringList mediaFolders() const;
    // The regular files of one media folder whose names Telegram gives downloads, in listing
    // order.
    QList<File> mediaFiles(const QString& folder) const;
    // The folder's subdirectories, sorted by name, hidden ones and links left out.
    static QStringList subdirectories(const QString& folder);

    // Each media folder opened, in the order of mediaFolders(); the descriptor is valid only
    // during the call.
    void forEachMediaFolder(const std::function<void(int folder, const QString& path)>& visit) const;
    // The media files of an opened media folder, read in full before they are returned.
    std::vector<Entry> mediaEntries(int folder, const QString& path) const;

    static const QString& telegramBundleIdentifier(); // "ru.keepcoder.Telegram"

    // The six chat apps, in their fixed order: Telegram, Discord, Slack, Microsoft Teams,
    // Zoom, WhatsApp.
    static std::span<const ChatApp> chatApps();

    // The bundle identifier of the first chat app that the junk engine's owner match takes for
    // the same app as `owner`; none without an owner or when no chat app matches.
    static std::optional<QString> chatApp(const std::optional<QString>& owner);
    // The chat app's name and the line about its media, by its exact bundle identifier; none
    // for any other identifier.
    static std::optional<QString> appName(const QString& bundleIdentifier);
    static std::optional<QString> mediaDescription(const QString& bundleIdentifier);
};

} // namespace corvane
