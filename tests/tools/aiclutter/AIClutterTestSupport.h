#pragma once

#include "disk/FallbackDirectoryReader.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "support/HomeFixture.h"
#include "tools/aiclutter/AIClutterScanner.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <mutex>

namespace corvane::test {

// One listed entry as a test wants the reader to report it.
struct FakeEntry {
    QByteArray name;
    VevirOduzEntryType type = VevirOduzEntryType::file;
    qint64 allocatedSize = 0;
    std::optional<FileTimestamp> modificationDate = FileTimestamp{1'700'000'000, 0};
    qint32 errorCode = 0;
};

// The standard reader, except for the folders a test scripts: their entries in the order
// given, with the sizes and dates given. Folders are matched by their resolved path.
class ScriptedDirectoryReader final : public VevirOduzDirectoryReading {
public:
    void script(const QString& folder, const std::vector<FakeEntry>& entries)
    {
        std::vector<VevirOduzDirectoryEntry> listed;
        for (const FakeEntry& fake : entries) {
            VevirOduzDirectoryEntry& entry = listed.emplace_back();
            entry.name = EntryName(fake.name);
            entry.type = fake.type;
            entry.allocatedSize = fake.allocatedSize;
            entry.modificationDate = fake.modificationDate;
            entry.errorCode = fake.errorCode;
        }
        std::lock_guard lock(mutex_);
        scripted_.insert(QFileInfo(folder).canonicalFilePath(), std::move(listed));
    }

    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& directoryPath) const override
    {
        {
            std::lock_guard lock(mutex_);
            const auto found = scripted_.constFind(QFileInfo(QString::fromUtf8(directoryPath)).canonicalFilePath());
            if (found != scripted_.cend())
                return *found;
        }
        return standard_->entries(directoryPath);
    }

private:
    mutable std::mutex mutex_;
    QHash<QString, std::vector<VevirOduzDirectoryEntry>> scripted_;
    std::shared_ptr<const VevirOduzDirectoryReading> standard_ = makeStandardDirectoryReader();
};

inline QStringList idsOf(const QList<AIClutterItem>& items)
{
    QStringList ids;
    for (const AIClutterItem& item : items)
        ids.append(item.id);
    return ids;
}

// A scan of the fixture's home at a fixed moment, with nothing open and no scratch folder.
inline AIClutterScanner scannerFor(const HomeFixture& home, const QDateTime& now = QDateTime::currentDateTimeUtc())
{
    AIClutterScanner scanner;
    scanner.home = home.homePath();
    scanner.now = now;
    return scanner;
}

} // namespace corvane::test
