// The scan history database: a file in the application's folder that is opened at every start,
// whatever its bytes. It opens, or is kept aside and a new one opens, or the opening says why
// it could not; a store that opens records a finished scan, and the next start finds it.
#include "platform/foundation/AppError.h"
#include "storage/InventoryCategorySummary.h"
#include "storage/InventoryScanSession.h"
#include "storage/StorageStateStore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <QUuid>

#include <cstddef>
#include <cstdint>

namespace {

const QString& folder()
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/corvane-fuzz-state-%1").arg(QCoreApplication::applicationPid());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    {
        QFile file(folder() + QStringLiteral("/State.sqlite"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 0;
    }
    const QDateTime startedAt = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
    const corvane::InventoryScanSession session{QUuid::createUuid(),
                                                QUuid::createUuid(),
                                                QStringLiteral("Home"),
                                                startedAt,
                                                startedAt.addSecs(1),
                                                corvane::InventoryScanStatus::completed,
                                                1,
                                                0};
    try {
        corvane::StorageStateStore::open(folder())->recordCompletedSession(session, {});
    } catch (const corvane::AppError&) {
        return 0; // said why
    }
    // What this launch made, the next one opens as it is and finds what was recorded in it.
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("State.sqlite.corrupt-*")}, QDir::Files);
    const auto next = corvane::StorageStateStore::open(folder());
    bool found = false;
    for (const corvane::InventoryScanSession& stored : next->sessions())
        found = found || stored.id == session.id;
    if (!found || QDir(folder()).entryList({QStringLiteral("State.sqlite.corrupt-*")}, QDir::Files) != aside)
        __builtin_trap();
    return 0;
}
