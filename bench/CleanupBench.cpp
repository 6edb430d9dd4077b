// Times the confirmed verified cleanup of N small cache files in a throw-away home: for each
// item the fresh preflight with the built-in rules, the rename aside, the proof, one recorded
// write in the recovery database and the deletion. Making, preparing and staging the cleanup
// happen before the clock starts.

#include "access/AuthorizedScanRoot.h"
#include "access/Bookmark.h"
#include "cleanup/execution/CleanupExecutionCoordinator.h"
#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/CleanupStopController.h"
#include "cleanup/execution/LocalCleanupTransactionPreparationService.h"
#include "cleanup/execution/PreparedCleanupExecution.h"
#include "cleanup/execution/VerifiedDeletionCleanupService.h"
#include "cleanup/preflight/LocalCleanupPreflightService.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/rules/BundledRuleProvider.h"
#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "storage/InventoryScanSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <sys/stat.h>

namespace {

using namespace corvane;

FileInventoryRecord recordOf(const QString& home, const QString& relative, const AuthorizedScanRoot& root,
                             const QUuid& scan)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(home + QLatin1Char('/') + relative).constData(), &info) != 0)
        throw std::runtime_error("a fixture file is missing");
    FileInventoryRecord record;
    record.id = scan.toString(QUuid::WithoutBraces) + QLatin1Char(':') + relative;
    record.scanIdentifier = scan;
    record.volumeIdentifier = QString::number(static_cast<quint64>(info.st_dev));
    record.fileResourceIdentifier = QString::number(static_cast<quint64>(info.st_ino));
    record.displayName = relative.section(QLatin1Char('/'), -1);
    record.authorizedRootIdentifier = root.id;
    record.relativePath = relative;
    record.logicalSize = info.st_size;
    record.allocatedSize = static_cast<qint64>(info.st_blocks) * 512;
    record.modificationDate =
        QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec, Qt::UTC).addMSecs(info.st_mtim.tv_nsec / 1'000'000);
    record.category = QStringLiteral("packageDownloadCache");
    record.cloudState = QStringLiteral("local");
    record.cleanupRisk = QStringLiteral("low");
    record.recoverability = QStringLiteral("planned");
    record.cleanupRuleIdentifier = ruleIdentifier(DeveloperCleanupCategory::packageDownloadCache);
    return record;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const long long count = argc == 2 ? std::atoll(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: %s <number of files>\n", argv[0]);
        return 2;
    }
    try {
        QTemporaryDir home;
        QTemporaryDir applicationFolder;
        if (!home.isValid() || !applicationFolder.isValid())
            throw std::runtime_error("no temporary folder");
        const QUuid scan = QUuid::createUuid();
        const AuthorizedScanRoot root{QUuid::createUuid(), QStringLiteral("Home"),
                                      createBookmarkData(home.path(), false), false, QDateTime::currentDateTimeUtc()};

        std::vector<FileInventoryRecord> records;
        for (long long index = 0; index < count; ++index) {
            const QString relative = QStringLiteral("Library/Caches/pip/http/%1/%2.bin").arg(index % 64).arg(index);
            QDir().mkpath(home.filePath(relative.section(QLatin1Char('/'), 0, -2)));
            QFile file(home.filePath(relative));
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(512, 'x')) != 512)
                throw std::runtime_error("cannot write the fixture");
            file.close();
            records.push_back(recordOf(home.path(), relative, root, scan));
        }

        // Prepared and staged as the application does; only the confirmed run is timed.
        const std::shared_ptr<SQLiteRecoveryVaultStore> store =
            SQLiteRecoveryVaultStore::open(applicationFolder.path());
        const auto makePreflight = [] {
            return std::make_shared<LocalCleanupPreflightService>(
                std::make_shared<BundledRuleProvider>(), hostOperatingSystemVersion, &QDateTime::currentDateTimeUtc,
                [] { return std::optional<QSet<QString>>(QSet<QString>()); });
        };
        InventoryScanSession session;
        session.id = scan;
        LocalCleanupTransactionPreparationService preparation(makePreflight());
        const PreparedCleanupExecution execution = PreparedCleanupExecution::checked(
            preparation.prepare(records, session, {root}, QStringLiteral("Development"), DistributionEdition::direct),
            records, {root});
        const auto stopController = std::make_shared<CleanupStopController>();
        CleanupExecutionCoordinator coordinator(
            store, std::make_shared<VerifiedDeletionCleanupService>(store, makePreflight()), stopController,
            &QDateTime::currentDateTimeUtc, {},
            CleanupExecutionCoordinator::standardRootValidator(ScanRootAccess::host()));
        coordinator.stage(execution.draft, execution.items);

        const auto start = std::chrono::steady_clock::now();
        const CleanupExecutionResult result = coordinator.confirm();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        if (result.receipt.processedItemCount != count) {
            std::fprintf(stderr, "only %lld of %lld deleted (%lld skipped, %lld failed)\n",
                         static_cast<long long>(result.receipt.processedItemCount), count,
                         static_cast<long long>(result.receipt.skippedItemCount),
                         static_cast<long long>(result.receipt.failedItemCount));
            for (const RecoveryVaultItemRecord& item : result.items) {
                if (item.restorationState != RecoveryVaultItemState::deleted) {
                    std::fprintf(stderr, "first left: %s\n", qUtf8Printable(item.statusMessage.value_or(QString())));
                    break;
                }
            }
            return 1;
        }
        std::printf("items=%lld seconds=%.6f\n", count, seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
