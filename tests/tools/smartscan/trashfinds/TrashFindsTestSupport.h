#pragma once

#include "disk/FallbackDirectoryReader.h"
#include "disk/VevirOduzDirectoryReaderError.h"
#include "platform/foundation/SystemLocations.h"
#include "support/HomeFixture.h"
#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace corvane::test {

// The moment every scan of these tests happens.
inline QDateTime scanMoment()
{
    return QDateTime(QDate(2025, 6, 1), QTime(12, 0), QTimeZone::utc());
}

// Sizes given by path below home instead of measured, so size rules can be tested to the
// byte; every path asked for is remembered.
struct SizeTable {
    QHash<QString, qint64> bytes; // by path relative to home
    qint64 otherwise = 20'000'000;
    std::shared_ptr<QStringList> asked = std::make_shared<QStringList>();
    QSet<QString> unmeasurable; // give nothing, as a stopped walk does
};

// The standard reader, refusing the folders a test names as unreadable.
class RefusingDirectoryReader final : public VevirOduzDirectoryReading {
public:
    explicit RefusingDirectoryReader(QSet<QByteArray> refused)
        : refused_(std::move(refused))
    {
    }

    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& directoryPath) const override
    {
        if (refused_.contains(directoryPath))
            throw VevirOduzDirectoryReaderError(directoryPath, EACCES);
        return standard_->entries(directoryPath);
    }

private:
    QSet<QByteArray> refused_;
    std::shared_ptr<const VevirOduzDirectoryReading> standard_ = makeStandardDirectoryReader();
};

class TrashFindsHome {
public:
    HomeFixture home;

    // A scanner of this home at scanMoment(), measuring for real, with the fixture's
    // Applications folder for "/Applications".
    TrashFindsScanner scanner() const
    {
        TrashFindsScanner scanner;
        scanner.home = home.homePath();
        scanner.now = scanMoment();
        scanner.system = SystemLocations::underRoot(home.rootPath());
        return scanner;
    }

    // The same with sizes taken from the table.
    TrashFindsScanner scanner(const SizeTable& sizes) const
    {
        TrashFindsScanner made = scanner();
        const QString homePath = home.homePath();
        made.measure = [sizes, homePath](const QByteArray& path) -> std::optional<FastAllocatedSize::Result> {
            const QString relative = QFile::decodeName(path).mid(homePath.size() + 1);
            sizes.asked->append(relative);
            if (sizes.unmeasurable.contains(relative))
                return std::nullopt;
            return FastAllocatedSize::Result{sizes.bytes.value(relative, sizes.otherwise), false};
        };
        return made;
    }

    QDateTime daysBefore(double days) const { return scanMoment().addMSecs(-static_cast<qint64>(days * 86'400'000)); }
};

inline QStringList idsOf(const QList<TrashFind>& finds)
{
    QStringList ids;
    for (const TrashFind& find : finds)
        ids.append(find.id);
    return ids;
}

inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace corvane::test
