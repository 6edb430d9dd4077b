/*
 * Keeps what a scan found as groups of paths with amounts, lowers them as removals are heard of,
 * and turns the record into bytes and back. takeOff first drops the entries a removal covers and
 * notes their paths, then takeOffWhatWentFromInside lowers found folders that stayed but lost
 * something inside. The noted paths keep the second pass from counting the same bytes again.
 * encoded and decoded must agree on one layout of little-endian numbers and length-prefixed paths.
 */
#include "tools/lifecycle/LastScanRecord.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/lifecycle/RemovedPaths.h"

#include <QHash>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace corvane {

namespace {

constexpr char mark[] = "CVLSREC1";
// The array also holds a closing NUL, which is not written: 9 - 1 = 8 bytes.
constexpr qsizetype markLength = sizeof(mark) - 1;
// The smallest entry: its length, one byte of path and its amount.
constexpr qsizetype smallestEntry = 4 + 1 + 8;
// One byte of counting and four of entry count, as encoded writes them; a changed layout must
// change both minimums.
constexpr qsizetype smallestGroup = 1 + 4;

// Callers name T outright, so the width on disk is fixed whatever type the argument has.
template <typename T>
void put(QByteArray& out, T value)
{
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// Reads forward through bytes from outside, never past their end.
class Reader {
public:
    explicit Reader(QByteArrayView bytes)
        : bytes_(bytes)
    {
    }

    qsizetype left() const { return bytes_.size() - at_; }

    template <typename T>
    std::optional<T> take()
    {
        if (left() < qsizetype(sizeof(T)))
            return std::nullopt;
        T value;
        // Copied rather than cast, because a number that follows a path of any length may lie
        // unaligned.
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return qFromLittleEndian(value);
    }

    std::optional<QByteArrayView> takeBytes(qsizetype length)
    {
        // Compared with what is left instead of added to the position, so a huge length cannot
        // overflow. A failed take leaves the position where it was.
        if (length < 0 || left() < length)
            return std::nullopt;
        const QByteArrayView taken = bytes_.sliced(at_, length);
        at_ += length;
        return taken;
    }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

} // namespace

// Amounts 5, 3 and 9 give 17 for each and for untilAllGone, and 14 for allButOne. A single
// remaining copy gives 0, being its own smallest.
qint64 LastScanRecord::Group::figure() const
{
    qint64 total = 0;
    qint64 smallest = entries.isEmpty() ? 0 : entries.front().amount;
    for (const Entry& entry : entries) {
        total = saturatingAdd(total, entry.amount);
        smallest = std::min(smallest, entry.amount);
    }
    switch (counting) {
    case Counting::each:
        return total;
    case Counting::allButOne:
        return total - smallest;
    case Counting::untilAllGone:
        return entries.isEmpty() ? 0 : total;
    }
    return 0;
}

qint64 LastScanRecord::takeOff(const RemovedPaths& removed)
{
    if (removed.isEmpty())
        return 0;
    qint64 lowered = 0;
    QSet<QByteArray> taken;
    // Besides choosing what to drop, this notes the path for the second pass below.
    const auto gone = [&](const Entry& entry) {
        if (!removed.covers(pathText(entry.path)))
            return false;
        taken.insert(entry.path);
        return true;
    };
    for (auto group = groups.begin(); group != groups.end();) {
        const qint64 before = group->figure();
        if (group->counting == Counting::untilAllGone) {
            // A finding of several places goes only once everything in each of them went.
            if (std::all_of(group->entries.cbegin(), group->entries.cend(),
                            [&](const Entry& entry) { return removed.coversContentsOf(pathText(entry.path)); })) {
                lowered = saturatingAdd(lowered, before);
                group = groups.erase(group);
            } else {
                ++group;
            }
            continue;
        }
        if (group->entries.removeIf(gone) == 0) {
            ++group;
            continue;
        }
        // The figures are compared, not the dropped amounts summed, because the copy that stays
        // can change. With copies of 5, 3 and 9, losing the 3 takes the figure from 14 to 9, so it
        // comes down by 5.
        lowered = saturatingAdd(lowered, before - group->figure());
        if (group->entries.isEmpty())
            group = groups.erase(group);
        else
            ++group;
    }
    // Runs last: it needs the full set of taken paths, and it indexes the groups as they now
    // stand.
    return saturatingAdd(lowered, takeOffWhatWentFromInside(removed.sizes(), taken));
}

qint64 LastScanRecord::takeOffWhatWentFromInside(const QHash<QString, qint64>& sizes, const QSet<QByteArray>& taken)
{
    if (sizes.isEmpty())
        return 0;
    // The folders found item by item (group, entry); a path's folders are looked up from the
    // nearest out.
    QHash<QByteArray, std::pair<qsizetype, qsizetype>> folders;
    for (qsizetype group = 0; group < groups.size(); ++group) {
        // Only here does a folder's amount add straight to the figure, so lowering one lowers the
        // other by as much.
        if (groups[group].counting != Counting::each)
            continue;
        for (qsizetype entry = 0; entry < groups[group].entries.size(); ++entry)
            folders.insert(groups[group].entries[entry].path, {group, entry});
    }
    qint64 lowered = 0;
    QList<std::pair<qsizetype, QByteArray>> noted;
    for (auto went = sizes.cbegin(); went != sizes.cend(); ++went) {
        const QByteArray path = pathBytes(went.key());
        // A found item that went whole was already taken off with all it held.
        if (taken.contains(path))
            continue;
        QByteArray at = path;
        // For /a/b/c this tries /a/b, then /a, and ends before the root. The nearest found folder
        // takes the whole deduction, and folders further out are left alone.
        for (qsizetype slash = at.lastIndexOf('/'); slash > 0; slash = at.lastIndexOf('/')) {
            at.truncate(slash);
            if (taken.contains(at))
                break;
            if (const auto found = folders.constFind(at); found != folders.cend()) {
                Entry& folder = groups[found->first].entries[found->second];
                // Capped so the folder never goes below nothing: one at 100 that loses 150 comes
                // down by 100.
                const qint64 part = std::min(folder.amount, went.value());
                folder.amount -= part;
                lowered = saturatingAdd(lowered, part);
                noted.append({found->first, path});
                break;
            }
        }
    }
    // The path stays in the folder's group at nothing, so that hearing of it again takes it off
    // and lowers nothing more.
    for (const auto& [group, path] : std::as_const(noted))
        groups[group].entries.append({path, 0});
    return lowered;
}

QByteArray LastScanRecord::encoded() const
{
    QByteArray out(mark, markLength);
    put<qint64>(out, scannedAt.isValid() ? scannedAt.toMSecsSinceEpoch() : 0);
    put<quint32>(out, static_cast<quint32>(groups.size()));
    for (const Group& group : groups) {
        put<quint8>(out, static_cast<quint8>(group.counting));
        put<quint32>(out, static_cast<quint32>(group.entries.size()));
        for (const Entry& entry : group.entries) {
            put<quint32>(out, static_cast<quint32>(entry.path.size()));
            out.append(entry.path);
            put<qint64>(out, entry.amount);
        }
    }
    return out;
}

std::optional<LastScanRecord> LastScanRecord::decoded(QByteArrayView bytes)
{
    Reader reader(bytes);
    const std::optional<QByteArrayView> read = reader.takeBytes(markLength);
    if (!read || *read != QByteArrayView(mark, markLength))
        return std::nullopt;
    const std::optional<qint64> scanned = reader.take<qint64>();
    const std::optional<quint32> groupCount = reader.take<quint32>();
    // A count is believed only as far as the bytes left could hold it.
    if (!scanned || !groupCount || qint64(*groupCount) > reader.left() / smallestGroup)
        return std::nullopt;
    LastScanRecord record;
    record.scannedAt = QDateTime::fromMSecsSinceEpoch(*scanned, Qt::UTC);
    // The check above bounds this: with 50 bytes left at most 10 groups pass, so a damaged count
    // cannot ask for a huge reservation.
    record.groups.reserve(*groupCount);
    for (quint32 g = 0; g < *groupCount; ++g) {
        const std::optional<quint8> counting = reader.take<quint8>();
        const std::optional<quint32> entryCount = reader.take<quint32>();
        // untilAllGone is the highest counting; a new one after it must move this bound, or its
        // records are refused.
        if (!counting || *counting > quint8(Counting::untilAllGone) || !entryCount
            || qint64(*entryCount) > reader.left() / smallestEntry)
            return std::nullopt;
        Group group;
        group.counting = static_cast<Counting>(*counting);
        group.entries.reserve(*entryCount);
        for (quint32 e = 0; e < *entryCount; ++e) {
            const std::optional<quint32> length = reader.take<quint32>();
            if (!length || *length == 0 || qint64(*length) > reader.left())
                return std::nullopt;
            const std::optional<QByteArrayView> path = reader.takeBytes(qsizetype(*length));
            const std::optional<qint64> amount = reader.take<qint64>();
            // front() needs a path of at least one byte, which the length check above ensures.
            if (!path || !amount || *amount < 0 || path->front() != '/' || path->contains('\0'))
                return std::nullopt;
            // The view points into the caller's bytes, so the record takes its own copy.
            group.entries.append({path->toByteArray(), *amount});
        }
        record.groups.append(std::move(group));
    }
    if (reader.left() != 0)
        return std::nullopt;
    return record;
}

} // namespace corvane
