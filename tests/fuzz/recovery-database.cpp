// The recovery database: a file in the application's folder that is opened at every start,
// whatever its bytes. It opens, or is kept aside and a new one opens, or the opening says why
// it could not; a store that opens records removals, and the next start finds them.
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/recovery/SQLiteRemovalJournal.h"
#include "platform/foundation/AppError.h"
#include "platform/fs/FileIdentity.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

const QString& folder()
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/corvane-fuzz-recovery-%1").arg(QCoreApplication::applicationPid());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    {
        QFile file(folder() + QStringLiteral("/Recovery.sqlite"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 0;
    }
    try {
        const auto store = corvane::SQLiteRecoveryVaultStore::open(folder());
        corvane::SQLiteRemovalJournal(store).beginStaging("/items", ".corvane-removing-1", "item",
                                                          corvane::FileIdentity{1, 2}, 0, 0);
    } catch (const corvane::AppError&) {
        return 0; // said why
    }
    // What this launch made, the next one opens as it is and finds what was recorded in it.
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("Recovery.sqlite.corrupt-*")}, QDir::Files);
    const auto next = corvane::SQLiteRecoveryVaultStore::open(folder());
    if (corvane::SQLiteRemovalJournal(next).leftByEarlierLaunches().empty()
        || QDir(folder()).entryList({QStringLiteral("Recovery.sqlite.corrupt-*")}, QDir::Files) != aside)
        __builtin_trap();
    return 0;
}
