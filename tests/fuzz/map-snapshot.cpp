// A saved Space Map: a file the application maps and trusts once its checks pass, header mark
// of removals included.
#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// The scan the seeds were written for.
const QUuid seedScan(QStringLiteral("{6B1D5E3A-0C2F-4E8B-9A47-3F2D1C0B9E85}"));

// A folder of this process's own for the inputs and their copies written back.
const QString& fuzzFolder()
{
    static const QString folder = [] {
        QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/corvane-fuzz-map-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        if (!made)
            std::abort();
        return QString::fromLocal8Bit(made);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzzFolder() + QStringLiteral("/input.lflens");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != qint64(size))
            std::abort();
    }
    corvane::VevirOduzSnapshotStore store({fuzzFolder() + QStringLiteral("/maps"), std::nullopt});
    std::optional<corvane::VevirOduzMapHandle> map;
    try {
        map = store.readSnapshot(input, seedScan);
    } catch (...) {
        return 0;
    }
    for (qint64 index = 0; index < map->nodeCount(); ++index) {
        const std::optional<corvane::VevirOduzCompactNodeRecord> record = map->record(index);
        if (!record)
            __builtin_trap();
        (void)map->name(*record);
        (void)map->children(corvane::VevirOduzNodeID{static_cast<quint32>(index)});
    }
    // A map that opened is saved again as it was read, its mark with it.
    const corvane::VevirOduzMapHandle again = store.readSnapshot(store.write(*map).url.toLocalFile(), seedScan);
    if (again.removalsTakenOffThrough() != map->removalsTakenOffThrough() || again.nodeCount() != map->nodeCount()
        || again.namePool() != map->namePool())
        __builtin_trap();
    return 0;
}
