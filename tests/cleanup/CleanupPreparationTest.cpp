/*
 * Exercises the two steps that come before a cleanup: turning selected inventory records into a
 * draft of transaction, items and receipt, then pairing that draft with the records and folder
 * roots again. Most tests build a Selection, hand it to a preparation service whose clock,
 * identifiers and processor count are fixed, and compare the draft or the thrown error with exact
 * values. A scripted preflight service stands behind that preparation and logs what it was asked,
 * which shows how far a run got and which worker took which record. One test uses the
 * application's own preflight on real files instead. The pairing tests start from a valid draft
 * and alter the draft, records or roots before asking for the pairing.
 */
#include "CleanupTestSupport.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/execution/CleanupTransactionPreparationError.h"
#include "cleanup/execution/LocalCleanupTransactionPreparationService.h"
#include "cleanup/execution/PreparedCleanupExecution.h"
#include "cleanup/execution/PreparedCleanupExecutionError.h"
#include "cleanup/preflight/LocalCleanupPreflightService.h"
#include "cleanup/recovery/RecoveryVaultValidationError.h"
#include "cleanup/rules/BundledRuleProvider.h"
#include "platform/foundation/AppError.h"
#include "storage/FileInventoryRecord.h"
#include "storage/InventoryScanSession.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <stop_token>

namespace corvane {
namespace {

// Carries 125 milliseconds, so an expected value built from it would not match a result cut to
// whole seconds.
const QDateTime startTime(QDate(2025, 6, 1), QTime(9, 30, 0, 125), QTimeZone::utc());
// Differs from startTime, so the time of a scripted check can't be mistaken for the time of the
// transaction.
const QDateTime scriptedCheckTime(QDate(2025, 6, 1), QTime(9, 29, 0), QTimeZone::utc());

// Puts the number in the first field of the QUuid and zeros in the rest. Two results are equal
// exactly when their numbers are, and 0 gives the null identifier, which the sequence below avoids
// by starting at 1.
QUuid numberedIdentifier(uint number)
{
    return QUuid(number, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Hands out 1, 2, 3, … so a test can tell which identifier went where.
struct SequentialIdentifiers {
    // The counter sits behind a shared pointer because the functor is passed by value and may be
    // copied on the way. Copies go on counting together instead of each starting again at 1, and
    // the const call operator can still advance it.
    std::shared_ptr<uint> next = std::make_shared<uint>(0);
    QUuid operator()() const { return numberedIdentifier(++*next); }
};

// Scripted verdicts: every record passes unless a failing check was set for its id. Remembers
// what it was asked, from whichever thread asked.
class ScriptedPreflightService final : public CleanupPreflightService {
public:
    // Logs the record first, then runs the hook, then builds the report. A hook that requests a
    // stop therefore still leaves its own record in the log, which the cancellation test counts on
    // when it expects one check.
    CleanupPreflightReport check(const FileInventoryRecord& record, const AuthorizedScanRoot& root) override
    {
        {
            // The lock covers the two appends and is released before onCheck runs. The mutex is
            // not recursive, so a hook that read checkedIdentifiers() with the lock still held
            // would lock it twice on one thread.
            std::lock_guard lock(mutex_);
            checkedIdentifiers_.append(record.id);
            checkedRoots_.append(root);
        }
        if (onCheck)
            onCheck(record);
        // The report starts with a passed check, so a failure set for the record is never the
        // first entry. Code that took the first check instead of the first failed one would report
        // the wrong message.
        CleanupPreflightReport report{
            record.id,
            QStringLiteral("test.rule"),
            1,
            scriptedCheckTime,
            {PreflightCheck::passed(PreflightCheckKind::rule, QStringLiteral("Rule is valid."))}};
        // A scripted failure is followed by a second one, "Later.", so that a test can tell
        // whether the first failure is the one that gets reported. Records without an entry keep
        // the single passed check.
        if (const auto failure = failures.constFind(record.id); failure != failures.constEnd()) {
            report.checks.append(*failure);
            report.checks.append(PreflightCheck::failed(PreflightCheckKind::modification, QStringLiteral("Later.")));
        }
        return report;
    }

    QStringList checkedIdentifiers() const
    {
        // Returns a copy made under the lock, so the caller's list doesn't change if another
        // thread is still logging.
        std::lock_guard lock(mutex_);
        return checkedIdentifiers_;
    }
    QList<AuthorizedScanRoot> checkedRoots() const
    {
        std::lock_guard lock(mutex_);
        return checkedRoots_;
    }

    // The mutex does not cover this table or the hook below. Fill both before handing the service
    // to a preparation, since check() reads them from whichever thread calls it. A hook used with
    // several workers must itself cope with concurrent calls.
    QHash<QString, PreflightCheck> failures;
    std::function<void(const FileInventoryRecord&)> onCheck;

private:
    mutable std::mutex mutex_;
    QStringList checkedIdentifiers_;
    QList<AuthorizedScanRoot> checkedRoots_;
};

// A local preflight service that is never asked anything when workers take over; a rule-less
// one fails every record, which would show if it were.
std::shared_ptr<LocalCleanupPreflightService> idleLocalService()
{
    return std::make_shared<LocalCleanupPreflightService>(std::make_shared<BundledRuleProvider>(QList<CleanupRule>{}),
                                                          hostOperatingSystemVersion, &QDateTime::currentDateTimeUtc,
                                                          [] { return QSet<QString>(); });
}

// Records of one scan under one folder grant, by relative path.
struct Selection {
    // The session and root are set before a record is added, because add() copies their
    // identifiers into it. Replacing the root afterwards leaves earlier records pointing at the
    // old one; CacheFiles therefore replaces it while the selection is still empty.
    InventoryScanSession session;
    AuthorizedScanRoot root;
    QList<AuthorizedScanRoot> roots;
    std::vector<FileInventoryRecord> records;

    explicit Selection(const QStringList& paths = {})
    {
        session.id = QUuid::createUuid();
        session.startedAt = startTime.addDays(-1);
        root =
            AuthorizedScanRoot{QUuid::createUuid(), QStringLiteral("Home"), QByteArray("bookmark"), false, startTime};
        // The list is what the service is given, while root is kept apart as the expected value.
        // Tests can add to, reorder or empty the list and still compare with the original root.
        roots = {root};
        for (const QString& path : paths)
            add(path);
    }

    // Appends a record that fits the session and root, and returns it for further changes. The
    // reference points into the vector, so it is good only until the next add(), which may move
    // the elements.
    FileInventoryRecord& add(const QString& path, qint64 allocatedSize = 4096, qint64 logicalSize = 100)
    {
        FileInventoryRecord record;
        // The identifier comes from the scan and the path, so adding one path twice gives two
        // records with the same identifier. A test that needs to tell them apart has to change it,
        // as the ordering test does.
        record.id = session.id.toString(QUuid::WithoutBraces) + QLatin1Char(':') + path;
        record.scanIdentifier = session.id;
        record.volumeIdentifier = QStringLiteral("2049");
        // Numbers follow the record's position, 1000 for the first and 1001 for the second, so
        // each added record has its own file identifier even when paths repeat.
        record.fileResourceIdentifier = QString::number(1000 + records.size());
        // Takes the part after the last slash: "C/b.cache" gives "b.cache" and "r/6" gives "6".
        // The expected error sentences use these names.
        record.displayName = path.section(QLatin1Char('/'), -1);
        record.authorizedRootIdentifier = root.id;
        record.relativePath = path;
        record.logicalSize = logicalSize;
        record.allocatedSize = allocatedSize;
        record.category = QStringLiteral("cache");
        record.cleanupRisk = QStringLiteral("low");
        record.cleanupRuleIdentifier = QStringLiteral("test.rule");
        records.push_back(record);
        return records.back();
    }

    QStringList recordIdentifiers() const
    {
        QStringList identifiers;
        for (const FileInventoryRecord& record : records)
            identifiers.append(record.id);
        return identifiers;
    }
};

// The defaults describe a run without workers. With one processor the given preflight service is
// expected to do all the checks, so the default factory records a test failure if it is called,
// then still returns a usable service so the run can finish.
struct ServiceOptions {
    std::optional<double> recoveryLifetime;
    int processors = 1;
    LocalCleanupTransactionPreparationService::MakeWorker makeWorker = [] {
        ADD_FAILURE() << "no worker expected";
        return std::make_shared<ScriptedPreflightService>();
    };
};

// Fixes the sources that would otherwise vary between runs: the clock stands at startTime,
// identifiers count up from 1, and the processor count comes from the options. The count is
// captured by value because the options may be a temporary that is gone once this returns.
LocalCleanupTransactionPreparationService makeService(std::shared_ptr<CleanupPreflightService> preflight,
                                                      const ServiceOptions& options = {})
{
    return LocalCleanupTransactionPreparationService(
        std::move(preflight), [] { return startTime; }, SequentialIdentifiers(), options.recoveryLifetime,
        [processors = options.processors] { return processors; }, options.makeWorker);
}

// Uses one version and edition for all callers; the receipt test expects exactly these. The
// default stop token has no source behind it, so a run without one can't be cancelled.
PreparedCleanupTransaction prepare(LocalCleanupTransactionPreparationService& service, const Selection& selection,
                                   std::stop_token stop = {})
{
    return service.prepare(selection.records, selection.session, selection.roots, QStringLiteral("2.1"),
                           DistributionEdition::appStore, std::move(stop));
}

QStringList itemRecordIdentifiers(const PreparedCleanupTransaction& draft)
{
    QStringList identifiers;
    for (const RecoveryVaultItemRecord& item : draft.items)
        identifiers.append(item.inventoryRecordIdentifier);
    return identifiers;
}

QStringList reportRecordIdentifiers(const std::vector<CleanupPreflightReport>& reports)
{
    QStringList identifiers;
    for (const CleanupPreflightReport& report : reports)
        identifiers.append(report.recordIdentifier);
    return identifiers;
}

// --- preparing -----------------------------------------------------------------------------

TEST(CleanupTransactionPreparation, RefusesABadSelectionBeforeAnyCheckRuns)
{
    using Case = CleanupTransactionPreparationError::Case;
    // Each row damages a fresh, valid three-record selection, so a refusal comes from that row's
    // change alone.
    struct Refusal {
        const char* name;
        std::function<void(Selection&)> change;
        Case expectedCase;
        QString sentence;
    };
    const Refusal refusals[] = {
        {"empty selection", [](Selection& s) { s.records.clear(); }, Case::noSelection,
         QStringLiteral("Select at least one eligible item before reviewing the confirmation.")},
        {"a record of another scan, another lacking its root",
         [](Selection& s) {
             // Two rules are broken at once, by different records: record 2 has an unknown root
             // and record 1 belongs to another scan. The expected error is the one about the scan,
             // which fixes which problem the user hears about.
             s.records[2].authorizedRootIdentifier = QUuid::createUuid();
             s.records[1].scanIdentifier = QUuid::createUuid();
         },
         Case::inconsistentScan, QStringLiteral("The selected items do not belong to the latest inventory.")},
        {"a record without its root", [](Selection& s) { s.records[1].authorizedRootIdentifier = QUuid::createUuid(); },
         Case::authorizationUnavailable, QStringLiteral("The saved folder authorization for b.cache is unavailable.")},
        {"no roots at all", [](Selection& s) { s.roots.clear(); }, Case::authorizationUnavailable,
         QStringLiteral("The saved folder authorization for a.cache is unavailable.")},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        Selection selection({QStringLiteral("C/a.cache"), QStringLiteral("C/b.cache"), QStringLiteral("C/c.cache")});
        refusal.change(selection);
        const auto preflight = std::make_shared<ScriptedPreflightService>();
        auto service = makeService(preflight);

        try {
            prepare(service, selection);
            ADD_FAILURE() << "expected a refusal";
        } catch (const CleanupTransactionPreparationError& error) {
            EXPECT_EQ(error.errorCase(), refusal.expectedCase);
            EXPECT_EQ(error.description(), refusal.sentence);
        }
        // The log must be empty, so a bad selection is refused before the preflight service is
        // asked about even the records that are in order.
        EXPECT_TRUE(preflight->checkedIdentifiers().isEmpty());
    }
}

TEST(CleanupTransactionPreparation, AFailedCheckNamesTheItemAndItsFirstFailure)
{
    Selection selection({QStringLiteral("C/a.cache"), QStringLiteral("C/b.cache"), QStringLiteral("C/c.cache")});
    const auto preflight = std::make_shared<ScriptedPreflightService>();
    // Only the middle record fails. That shows both that the check goes past a good record and
    // that it stops before the one after the failure.
    preflight->failures.insert(
        selection.records[1].id,
        PreflightCheck::failed(PreflightCheckKind::size, QStringLiteral("The file size changed since the scan.")));
    auto service = makeService(preflight);

    try {
        prepare(service, selection);
        ADD_FAILURE() << "expected preflightFailed";
    } catch (const CleanupTransactionPreparationError& error) {
        EXPECT_EQ(error,
                  CleanupTransactionPreparationError::preflightFailed(
                      QStringLiteral("b.cache"), QStringLiteral("The file size changed since the scan.")));
        EXPECT_EQ(
            error.description(),
            QStringLiteral("b.cache no longer passes the final safety check. The file size changed since the scan."));
    }
    // One worker walks the records in order and stops at the first failure.
    EXPECT_EQ(preflight->checkedIdentifiers(), selection.recordIdentifiers().mid(0, 2));
}

TEST(CleanupTransactionPreparation, BuildsTheDraftFromTheRecords)
{
    // The paths are given out of order, and the allocated and logical sizes differ in two of the
    // three records. A draft that kept the input order or added up the wrong size would therefore
    // not match.
    Selection selection;
    selection.add(QStringLiteral("b/file10"), 8192, 5000);
    selection.add(QStringLiteral("a/z"), 4096, 10);
    selection.add(QStringLiteral("b/file9"), 0, 0);
    const auto preflight = std::make_shared<ScriptedPreflightService>();
    auto service = makeService(preflight);

    const PreparedCleanupTransaction draft = prepare(service, selection);

    const CleanupTransactionRecord& transaction = draft.transaction;
    // The transaction takes the first identifier and the items the next ones: 1 for the
    // transaction, then 2, 3 and 4 for a/z, b/file9 and b/file10.
    EXPECT_EQ(transaction.id, numberedIdentifier(1));
    EXPECT_EQ(transaction.scanIdentifier, selection.session.id);
    EXPECT_EQ(transaction.startedAt, startTime);
    EXPECT_EQ(transaction.plannedItemCount, 3);
    EXPECT_EQ(transaction.completedAt, std::nullopt);
    EXPECT_EQ(transaction.state, CleanupTransactionState::reviewing);

    // Items in path order, numbers by value, identifiers handed out in that order.
    const std::vector<int> recordOfItem = {1, 2, 0};
    // Stops the test on a wrong count, since the loop uses each item's index to look up
    // recordOfItem, which has three entries.
    ASSERT_EQ(draft.items.size(), 3u);
    for (std::size_t index = 0; index < draft.items.size(); ++index) {
        SCOPED_TRACE(index);
        const RecoveryVaultItemRecord& item = draft.items[index];
        const FileInventoryRecord& record = selection.records[static_cast<std::size_t>(recordOfItem[index])];
        // The whole expected item is built and compared at once, so a field not set here must
        // still hold its default value in the draft.
        RecoveryVaultItemRecord expected;
        expected.id = numberedIdentifier(static_cast<uint>(index) + 2);
        expected.transactionIdentifier = transaction.id;
        expected.inventoryRecordIdentifier = record.id;
        expected.originalAuthorizedRootIdentifier = selection.root.id;
        expected.originalRelativePath = record.relativePath;
        expected.originalVolumeIdentifier = record.volumeIdentifier;
        expected.originalFileResourceIdentifier = record.fileResourceIdentifier;
        expected.logicalSize = record.logicalSize;
        expected.allocatedSize = record.allocatedSize;
        // No recovery lifetime is set in the options, so the items expire at the moment the
        // transaction starts.
        expected.expirationDate = startTime;
        expected.restorationState = RecoveryVaultItemState::planned;
        expected.statusMessage = QStringLiteral("Prepared for confirmation.");
        EXPECT_EQ(item, expected);
    }

    CleanupReceiptRecord expectedReceipt;
    expectedReceipt.transactionIdentifier = transaction.id;
    expectedReceipt.scanIdentifier = selection.session.id;
    expectedReceipt.startedAt = startTime;
    expectedReceipt.applicationVersion = QStringLiteral("2.1");
    expectedReceipt.edition = DistributionEdition::appStore;
    // The three allocated sizes are 8192, 4096 and 0, which makes 12288. Adding the logical sizes
    // would give 5010.
    expectedReceipt.selectedBytes = 8192 + 4096; // allocated sizes, not logical ones
    expectedReceipt.recoveryExpiration = startTime;
    EXPECT_EQ(draft.receipt, expectedReceipt);

    // The reports stay in the order the records came in.
    EXPECT_EQ(reportRecordIdentifiers(draft.preflightReports), selection.recordIdentifiers());
    // The same root is logged three times, once for each record, so a check gets the full root and
    // not just its identifier.
    EXPECT_EQ(preflight->checkedRoots(), QList<AuthorizedScanRoot>(3, selection.root));
}

TEST(CleanupTransactionPreparation, OrdersItemsByPathWithTheStandardComparison)
{
    struct Ordering {
        const char* name;
        QStringList givenPaths;
        std::vector<int> expectedRecordOrder;
    };
    // In the second row a comparison by character code would put "B/x" before "a/x", as capitals
    // come first. In the third, "other" moves ahead while the two "same" records, 0 and 2, stay in
    // their given order, which needs a stable sort.
    const Ordering orderings[] = {
        {"numbers by value", {"b/file10", "a/z", "b/file9"}, {1, 2, 0}},
        {"letter case ignored", {"B/x", "a/x", "c/x"}, {1, 0, 2}},
        {"equal paths keep the given order", {"same", "other", "same"}, {1, 0, 2}},
    };
    for (const Ordering& ordering : orderings) {
        SCOPED_TRACE(ordering.name);
        Selection selection;
        for (const QString& path : ordering.givenPaths) {
            FileInventoryRecord& record = selection.add(path);
            // Adds the record's number, "#1" for the first, because the row with equal paths would
            // otherwise have two equal identifiers and a swap of those records would go unseen.
            record.id += QLatin1Char('#') + QString::number(selection.records.size());
        }
        auto service = makeService(std::make_shared<ScriptedPreflightService>());

        const PreparedCleanupTransaction draft = prepare(service, selection);

        QStringList expected;
        for (int index : ordering.expectedRecordOrder)
            expected.append(selection.records[static_cast<std::size_t>(index)].id);
        EXPECT_EQ(itemRecordIdentifiers(draft), expected);
        // Sorting applies to the items alone. The reports keep the order of the records, so item
        // and report at the same index may belong to different records.
        EXPECT_EQ(reportRecordIdentifiers(draft.preflightReports), selection.recordIdentifiers());
    }
}

TEST(CleanupTransactionPreparation, ItemsExpireAfterTheRecoveryLifetime)
{
    struct Lifetime {
        std::optional<double> seconds;
        qint64 expectedMilliseconds;
    };
    // A missing lifetime and a lifetime of zero both expire at the start time. The last row guards
    // the fraction: 1.5 seconds must become 1500 milliseconds, so 09:30:00.125 turns into
    // 09:30:01.625 and not 09:30:01.125.
    const Lifetime lifetimes[] = {{std::nullopt, 0}, {0.0, 0}, {3600.0, 3'600'000}, {1.5, 1500}};
    for (const Lifetime& lifetime : lifetimes) {
        SCOPED_TRACE(lifetime.expectedMilliseconds);
        Selection selection({QStringLiteral("a"), QStringLiteral("b")});
        auto service =
            makeService(std::make_shared<ScriptedPreflightService>(), {.recoveryLifetime = lifetime.seconds});

        const PreparedCleanupTransaction draft = prepare(service, selection);

        const QDateTime expected = startTime.addMSecs(lifetime.expectedMilliseconds);
        EXPECT_EQ(draft.receipt.recoveryExpiration, expected);
        // Receipt and items carry the expiry separately, so each is compared; they have to agree
        // on one moment.
        for (const RecoveryVaultItemRecord& item : draft.items)
            EXPECT_EQ(item.expirationDate, expected);
    }
}

TEST(CleanupTransactionPreparation, PassesOnTheDraftValidationError)
{
    using Case = RecoveryVaultValidationError::Case;
    struct Invalid {
        const char* name;
        QString applicationVersion;
        QString relativePath;
        Case expectedCase;
    };
    // The first row's version is two spaces, so it is blank without being empty. In the second,
    // "C/../a" would resolve to "a", still inside the folder, yet the path is refused as written.
    const Invalid cases[] = {
        {"blank application version", QStringLiteral("  "), QStringLiteral("C/a"), Case::invalidReceipt},
        {"path climbing out of its folder", QStringLiteral("2.1"), QStringLiteral("C/../a"), Case::invalidRelativePath},
    };
    for (const Invalid& invalid : cases) {
        SCOPED_TRACE(invalid.name);
        Selection selection({invalid.relativePath});
        auto service = makeService(std::make_shared<ScriptedPreflightService>());
        try {
            // Calls the service directly because the prepare() helper always passes version "2.1".
            // An exception of a type other than RecoveryVaultValidationError is not caught here
            // and fails the test, so the error has to arrive unwrapped.
            service.prepare(selection.records, selection.session, selection.roots, invalid.applicationVersion,
                            DistributionEdition::direct);
            ADD_FAILURE() << "expected a validation error";
        } catch (const RecoveryVaultValidationError& error) {
            EXPECT_EQ(error.errorCase(), invalid.expectedCase);
        }
    }
}

TEST(CleanupTransactionPreparation, StopsWhenCancelled)
{
    struct Cancellation {
        const char* name;
        bool stopBeforehand;
        int expectedChecks;
    };
    // The token must be looked at before the first record and again between records. With three
    // records, a stop requested during the first check has to leave the other two unchecked.
    const Cancellation cases[] = {{"stopped before the call", true, 0}, {"stopped during the first check", false, 1}};
    for (const Cancellation& cancellation : cases) {
        SCOPED_TRACE(cancellation.name);
        Selection selection({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        std::stop_source stop;
        if (cancellation.stopBeforehand)
            stop.request_stop();
        const auto preflight = std::make_shared<ScriptedPreflightService>();
        // The hook captures the stop source by reference, so the source has to outlive the
        // prepare() call. It is declared in the same loop pass for that reason.
        preflight->onCheck = [&stop](const FileInventoryRecord&) { stop.request_stop(); };
        auto service = makeService(preflight);

        EXPECT_THROW(prepare(service, selection, stop.get_token()), CancellationError);
        EXPECT_EQ(preflight->checkedIdentifiers().size(), cancellation.expectedChecks);
    }
}

TEST(CleanupTransactionPreparation, DuplicateRootsUseTheFirstAndArePairedNoFurther)
{
    Selection selection({QStringLiteral("a")});
    // The copy keeps the identifier and changes just the display name. The two roots are then
    // unequal, and the logged root shows which one was used.
    AuthorizedScanRoot second = selection.root;
    second.displayName = QStringLiteral("Renamed");
    selection.roots.append(second);
    const auto preflight = std::make_shared<ScriptedPreflightService>();
    auto service = makeService(preflight);

    const PreparedCleanupTransaction draft = prepare(service, selection);

    // Preparing accepts the repeated identifier and takes the first root, while pairing the same
    // draft with the same roots refuses it. A draft that was built is thus no promise that it can
    // be paired.
    EXPECT_EQ(preflight->checkedRoots(), QList<AuthorizedScanRoot>{selection.root});
    try {
        PreparedCleanupExecution::checked(draft, selection.records, selection.roots);
        ADD_FAILURE() << "expected duplicateAuthorization";
    } catch (const PreparedCleanupExecutionError& error) {
        EXPECT_EQ(error.errorCase(), PreparedCleanupExecutionError::Case::duplicateAuthorization);
    }
}

// --- the workers of the final check --------------------------------------------------------

TEST(CleanupTransactionPreparation, SplitsTheFinalCheckIntoContiguousChunksPerWorker)
{
    // A row gives the records each worker should see, by index. The outer list also fixes how many
    // workers are made: an empty inner list is a worker that was created but had nothing to check.
    struct Split {
        const char* name;
        int processors;
        int recordCount;
        bool configuredIsLocal;
        std::vector<QList<int>> expectedRecordsPerWorker; // none: the configured service alone
        QList<int> expectedRecordsOfConfigured;
    };
    // The rows fit one worker fewer than there are processors, up to eight, with chunks of the
    // record count divided by the workers and rounded up. Seven records over three workers give
    // chunks of 3, 3 and 1. Ten over eight give chunks of 2, so five workers are busy and three
    // stay idle. The last row has sixteen processors but a preflight service that isn't the local
    // kind, so no workers are made and it checks everything itself.
    const Split splits[] = {
        {"one record, sixteen processors", 16, 1, true, {{0}, {}, {}, {}, {}, {}, {}, {}}, {}},
        {"ten records over eight workers", 16, 10, true, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {}, {}, {}}, {}},
        {"seven records over three workers", 4, 7, true, {{0, 1, 2}, {3, 4, 5}, {6}}, {}},
        {"two workers", 3, 3, true, {{0, 1}, {2}}, {}},
        {"a service of another kind", 16, 3, false, {}, {0, 1, 2}},
    };
    for (const Split& split : splits) {
        SCOPED_TRACE(split.name);
        Selection selection;
        for (int index = 0; index < split.recordCount; ++index)
            selection.add(QStringLiteral("r/%1").arg(index));
        // The position in this list is taken as the worker's number, and the factory appends
        // without a lock. Both rely on the workers being created one after another, in the order
        // of their chunks.
        std::vector<std::shared_ptr<ScriptedPreflightService>> workers;
        const auto scripted = std::make_shared<ScriptedPreflightService>();
        std::shared_ptr<CleanupPreflightService> configured = scripted;
        // Swapping in the local kind is what lets the workers take over. The scripted service is
        // then not connected to anything, so its log must stay empty in those rows.
        if (split.configuredIsLocal)
            configured = idleLocalService();
        auto service = makeService(configured, {.processors = split.processors, .makeWorker = [&workers] {
                                                    workers.push_back(std::make_shared<ScriptedPreflightService>());
                                                    return workers.back();
                                                }});

        const PreparedCleanupTransaction draft = prepare(service, selection);

        const auto identifiersOf = [&selection](const QList<int>& indices) {
            QStringList identifiers;
            for (int index : indices)
                identifiers.append(selection.records[static_cast<std::size_t>(index)].id);
            return identifiers;
        };
        // Ends the test if the counts differ, because the loop below indexes the expected list by
        // worker.
        ASSERT_EQ(workers.size(), split.expectedRecordsPerWorker.size());
        for (std::size_t index = 0; index < workers.size(); ++index)
            EXPECT_EQ(workers[index]->checkedIdentifiers(), identifiersOf(split.expectedRecordsPerWorker[index]))
                << "worker " << index;
        EXPECT_EQ(scripted->checkedIdentifiers(), identifiersOf(split.expectedRecordsOfConfigured));
        // Chunks may finish in any order, but the joined reports must still follow the records.
        EXPECT_EQ(reportRecordIdentifiers(draft.preflightReports), selection.recordIdentifiers());
    }
}

TEST(CleanupTransactionPreparation, AFailureInAnyChunkFailsTheWholeCheck)
{
    Selection selection;
    for (int index = 0; index < 10; ++index)
        selection.add(QStringLiteral("r/%1").arg(index));
    std::vector<std::shared_ptr<ScriptedPreflightService>> workers;
    auto service = makeService(idleLocalService(),
                               {.processors = 16, .makeWorker = [&workers, &selection] {
                                    // Every worker gets the same scripted failure, since the
                                    // factory isn't told which chunk a worker will have. Only the
                                    // one that reaches record 6 makes use of it.
                                    auto worker = std::make_shared<ScriptedPreflightService>();
                                    worker->failures.insert(
                                        selection.records[6].id,
                                        PreflightCheck::failed(PreflightCheckKind::identity, QStringLiteral("Moved.")));
                                    workers.push_back(worker);
                                    return worker;
                                }});

    try {
        prepare(service, selection);
        ADD_FAILURE() << "expected preflightFailed";
    } catch (const CleanupTransactionPreparationError& error) {
        EXPECT_EQ(error,
                  CleanupTransactionPreparationError::preflightFailed(QStringLiteral("6"), QStringLiteral("Moved.")));
    }
    ASSERT_EQ(workers.size(), 8u);
    // Ten records over eight workers make chunks of two, so worker 3 has records 6 and 7. It fails
    // on 6 and must leave 7 alone. The logs of the other workers are not compared, as how far they
    // get before the failure may depend on timing.
    EXPECT_EQ(workers[3]->checkedIdentifiers(), QStringList{selection.records[6].id});
}

// Real cache files under a built-in home root, so the application's own preflight passes them.
struct CacheFiles {
    test::TemporaryDirectory home;
    AuthorizedScanRoot root;
    Selection selection;

    explicit CacheFiles(int count)
    {
        constexpr qint64 scanSeconds = 1'700'000'000;
        // The root has to be in place before the loop, because add() copies its identifier into
        // each record.
        root = makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Home"), home.path(),
                                   QDateTime::currentDateTimeUtc());
        selection.root = root;
        selection.roots = {root};
        for (int index = 0; index < count; ++index) {
            const QString relative = QStringLiteral("Library/Caches/com.apple.dt.Xcode/index-%1.db").arg(index);
            // The sizes run 100, 101, 102 and so on, so a record matched with the wrong file would
            // also have the wrong size.
            const QString path = home.writeFile(relative, QByteArray(100 + index, 'x'));
            // Set after the content is written, since writing a file updates its modification
            // time. The record below is given the same second, so file and record agree.
            test::setModificationTime(path, scanSeconds, 0);
            const test::FileFacts facts = test::factsOf(path);
            FileInventoryRecord& record = selection.add(relative, facts.allocatedSize, facts.logicalSize);
            // Replaces the made-up volume and file identifiers from add() with those of the real
            // file; the preflight used with these records looks at real files, so invented values
            // would not match them.
            record.volumeIdentifier = facts.deviceText;
            record.fileResourceIdentifier = facts.inodeText;
            record.modificationDate = QDateTime::fromSecsSinceEpoch(scanSeconds, Qt::UTC);
            record.ownerBundleIdentifier = QStringLiteral("com.apple.dt.Xcode");
            record.cloudState = QStringLiteral("local");
            record.cleanupRuleIdentifier = QStringLiteral("developer.xcode.cache.v1");
        }
    }
};

TEST(CleanupTransactionPreparation, TheApplicationsPreflightPassesRealFilesAloneOrThroughItsWorkers)
{
    struct Host {
        int processors;
        bool configuredServiceChecks;
    };
    // With two processors the configured service does the checks itself; with sixteen, workers
    // take over. The second field says which of them should have stamped the reports.
    const Host hosts[] = {{2, true}, {16, false}};
    for (const Host& host : hosts) {
        SCOPED_TRACE(host.processors);
        CacheFiles files(3);
        // Set seven seconds back and read once, so the configured service stamps one constant
        // time. A worker uses the host's clock and gets a later one, and that difference shows who
        // did the checking.
        const QDateTime configuredClock = QDateTime::currentDateTimeUtc().addSecs(-7);
        auto configured = std::make_shared<LocalCleanupPreflightService>(
            std::make_shared<BundledRuleProvider>(), hostOperatingSystemVersion,
            [configuredClock] { return configuredClock; }, [] { return QSet<QString>(); });
        // The host's worker factory: the built-in rules, the host's readers and clock.
        LocalCleanupTransactionPreparationService service(
            configured, [] { return startTime; }, SequentialIdentifiers(), std::nullopt,
            [&host] { return host.processors; });

        const PreparedCleanupTransaction draft = prepare(service, files.selection);

        EXPECT_EQ(reportRecordIdentifiers(draft.preflightReports), files.selection.recordIdentifiers());
        for (const CleanupPreflightReport& report : draft.preflightReports) {
            EXPECT_TRUE(report.passed()) << report.toJson().toStdString();
            // Compares two truth values: the stamp must equal the configured clock when that
            // service did the checks, and must differ when workers did.
            EXPECT_EQ(report.checkedAt == configuredClock, host.configuredServiceChecks);
        }
    }
}

// --- pairing the draft with its records ----------------------------------------------------

struct PairingFixture {
    // The paths are already in sorted order, so item i of the draft belongs to record i. The
    // pairing tests index both lists on that basis.
    Selection selection{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
    PreparedCleanupTransaction draft;

    PairingFixture()
    {
        auto service = makeService(std::make_shared<ScriptedPreflightService>());
        draft = prepare(service, selection);
    }
};

TEST(PreparedCleanupExecution, PairsRecordsWithTheirRootsInTheRecordsOrder)
{
    PairingFixture fixture;
    Selection& selection = fixture.selection;
    AuthorizedScanRoot otherRoot{QUuid::createUuid(), QStringLiteral("Other"), {}, false, startTime};
    // The second root goes to the front and just record 1 uses it, so always taking the first root
    // would give the other two records the wrong one.
    selection.roots.prepend(otherRoot);
    selection.records[1].authorizedRootIdentifier = otherRoot.id;
    // The records are handed over as c, a, b while the draft lists a, b, c. Matching must go by
    // identifier, and the result must keep this order.
    std::vector<FileInventoryRecord> records = {selection.records[2], selection.records[0], selection.records[1]};
    // Another spelling of the same identifier is the same record.
    selection.records[0].id += QStringLiteral("\u00e9");
    // The record's identifier ends in a single composed character and the draft's in a plain
    // letter plus a combining accent. The two are canonically equivalent in Unicode but unequal as
    // QStrings, so a plain == or hash lookup would miss the match. The list above was copied
    // earlier, so the new spelling is copied into records[1] as well.
    fixture.draft.items[0].inventoryRecordIdentifier += QStringLiteral("e\u0301");
    records[1].id = selection.records[0].id;

    const PreparedCleanupExecution execution =
        PreparedCleanupExecution::checked(fixture.draft, records, selection.roots);

    EXPECT_EQ(execution.draft, fixture.draft);
    ASSERT_EQ(execution.items.size(), 3u);
    for (std::size_t index = 0; index < records.size(); ++index) {
        EXPECT_EQ(execution.items[index].record, records[index]);
        EXPECT_EQ(execution.items[index].authorizedRoot.id, records[index].authorizedRootIdentifier);
    }
    // Record b is last in the list and is the one moved to the second root, so its pair must carry
    // that whole root.
    EXPECT_EQ(execution.items[2].authorizedRoot, otherRoot);
}

TEST(PreparedCleanupExecution, RefusesRecordsOrRootsThatDoNotMatchTheDraft)
{
    using Case = PreparedCleanupExecutionError::Case;
    struct Breach {
        const char* name;
        std::function<void(PreparedCleanupTransaction&, std::vector<FileInventoryRecord>&, QList<AuthorizedScanRoot>&)>
            change;
        Case expectedCase;
        QString sentence;
    };
    const QString changed = QStringLiteral("The selected items changed while the cleanup was being prepared.");
    const QString duplicate = QStringLiteral("The folder authorization set contains a duplicate identifier.");
    // Some rows rule out shortcuts. Replacing the last record with the first keeps the count at
    // three, so comparing counts is not enough. Listing one item and its record twice keeps both
    // sides equal, yet it is refused because identifiers must be unique. Two roots sharing an
    // identifier are refused whether or not their other fields agree.
    const Breach breaches[] = {
        {"a record left out", [](auto&, auto& records, auto&) { records.pop_back(); }, Case::itemSetMismatch, changed},
        {"a record added",
         [](auto&, auto& records, auto&) {
             records.push_back(records.front());
             records.back().id = QStringLiteral("extra");
         },
         Case::itemSetMismatch, changed},
        {"a record listed twice", [](auto&, auto& records, auto&) { records.push_back(records.front()); },
         Case::itemSetMismatch, changed},
        {"a record listed twice in place of another",
         [](auto&, auto& records, auto&) { records.back() = records.front(); }, Case::itemSetMismatch, changed},
        {"a planned item listed twice",
         [](auto& draft, auto& records, auto&) {
             draft.items.push_back(draft.items.front());
             records.push_back(records.front());
         },
         Case::itemSetMismatch, changed},
        {"a record of another scan",
         [](auto&, auto& records, auto&) { records[1].scanIdentifier = QUuid::createUuid(); }, Case::itemSetMismatch,
         changed},
        {"the item set is checked before the roots",
         [](auto&, auto& records, auto& roots) {
             // Breaks the item set and the roots together, and expects the item set error to be
             // reported.
             records.pop_back();
             roots.append(roots.front());
         },
         Case::itemSetMismatch, changed},
        {"two identical roots", [](auto&, auto&, auto& roots) { roots.append(roots.front()); },
         Case::duplicateAuthorization, duplicate},
        {"two roots with one identifier",
         [](auto&, auto&, auto& roots) {
             AuthorizedScanRoot second = roots.front();
             second.displayName = QStringLiteral("Elsewhere");
             roots.append(second);
         },
         Case::duplicateAuthorization, duplicate},
        {"a record without its root",
         [](auto&, auto& records, auto&) { records[2].authorizedRootIdentifier = QUuid(); },
         Case::authorizationUnavailable,
         QStringLiteral("A selected item no longer has its exact folder authorization.")},
    };
    for (const Breach& breach : breaches) {
        SCOPED_TRACE(breach.name);
        PairingFixture fixture;
        // The change works on copies of the records and roots and on a draft made anew for each
        // row, so no row sees the damage done by another.
        std::vector<FileInventoryRecord> records = fixture.selection.records;
        QList<AuthorizedScanRoot> roots = fixture.selection.roots;
        breach.change(fixture.draft, records, roots);
        try {
            PreparedCleanupExecution::checked(fixture.draft, records, roots);
            ADD_FAILURE() << "expected a refusal";
        } catch (const PreparedCleanupExecutionError& error) {
            EXPECT_EQ(error.errorCase(), breach.expectedCase);
            EXPECT_EQ(error.description(), breach.sentence);
        }
    }
}

} // namespace
} // namespace corvane
