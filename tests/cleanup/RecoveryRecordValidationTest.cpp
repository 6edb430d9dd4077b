#include "RecoveryFixtures.h"

#include "cleanup/recovery/RecoveryRecordValidation.h"
#include "cleanup/recovery/RecoveryStates.h"
#include "cleanup/recovery/RecoveryVaultValidationError.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace corvane;
using ValidationCase = RecoveryVaultValidationError::Case;

namespace {

// The case thrown by body, or none when it passed.
std::optional<ValidationCase> validationFailureOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const RecoveryVaultValidationError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

const QDateTime someDate(QDate(2025, 3, 2), QTime(8, 0), QTimeZone::utc());

} // namespace

TEST(RecoveryStates, RawTextsRoundTripAndUnknownTextsAreRefused)
{
    for (auto state : {CleanupTransactionState::reviewing, CleanupTransactionState::stoppingAfterCurrentItem,
                       CleanupTransactionState::failed})
        EXPECT_EQ(cleanupTransactionStateFromString(toString(state)), state);
    EXPECT_EQ(toString(CleanupTransactionState::awaitingConfirmation), QStringLiteral("awaitingConfirmation"));
    EXPECT_EQ(toString(RecoveryVaultItemState::expired), QStringLiteral("expired"));
    for (const char* text : {"paused", "Completed", "", "planned "}) {
        EXPECT_EQ(cleanupTransactionStateFromString(QString::fromLatin1(text)), std::nullopt) << text;
        EXPECT_EQ(recoveryVaultItemStateFromString(QString::fromLatin1(text)), std::nullopt) << text;
    }
}

TEST(RecoveryStates, TransitionsOnlyMoveForward)
{
    using T = CleanupTransactionState;
    using I = RecoveryVaultItemState;
    struct TransactionCase {
        T from, to;
        bool allowed;
    };
    const TransactionCase transactionCases[] = {
        {T::reviewing, T::preflighting, true},
        {T::reviewing, T::failed, false},
        {T::preflighting, T::failed, true},
        {T::awaitingConfirmation, T::cleaning, true},
        {T::cleaning, T::stoppingAfterCurrentItem, true},
        {T::stoppingAfterCurrentItem, T::cleaning, false},
        {T::completed, T::completed, false},
        {T::failed, T::completed, false},
        {T::cleaning, T::cleaning, false},
    };
    for (const auto& c : transactionCases)
        EXPECT_EQ(isAllowedTransition(c.from, c.to), c.allowed)
            << toString(c.from).toStdString() << " -> " << toString(c.to).toStdString();
    struct ItemCase {
        I from, to;
        bool allowed;
    };
    const ItemCase itemCases[] = {
        {I::planned, I::deleted, true},   {I::planned, I::skipped, true},  {I::vaulted, I::expired, true},
        {I::deleted, I::skipped, false},  {I::planned, I::planned, false}, {I::expired, I::restored, false},
        {I::planned, I::restored, false},
    };
    for (const auto& c : itemCases)
        EXPECT_EQ(isAllowedTransition(c.from, c.to), c.allowed)
            << toString(c.from).toStdString() << " -> " << toString(c.to).toStdString();
    EXPECT_TRUE(isFinished(T::completed));
    EXPECT_TRUE(isFinished(T::failed));
    EXPECT_FALSE(isFinished(T::stoppingAfterCurrentItem));
}

TEST(RecoveryRecordValidation, ReceiptTotals)
{
    struct ReceiptCase {
        const char* name;
        std::function<void(CleanupReceiptRecord&)> change;
        bool passes;
    };
    const ReceiptCase cases[] = {
        {"100/40/50 leaves room",
         [](auto& r) {
             r.selectedBytes = 100;
             r.verifiedReclaimedBytes = 100;
             r.recoverableBytes = 40;
             r.permanentBytes = 50;
         },
         true},
        {"100/40/70 overspends",
         [](auto& r) {
             r.selectedBytes = 100;
             r.verifiedReclaimedBytes = 100;
             r.recoverableBytes = 40;
             r.permanentBytes = 70;
         },
         false},
        {"reclaimed beyond selected",
         [](auto& r) {
             r.selectedBytes = 10;
             r.verifiedReclaimedBytes = 11;
         },
         false},
        {"negative count", [](auto& r) { r.skippedItemCount = -1; }, false},
        {"negative bytes", [](auto& r) { r.permanentBytes = -1; }, false},
        {"blank version", [](auto& r) { r.applicationVersion = QStringLiteral(" \n"); }, false},
        {"overflowing parts",
         [](auto& r) {
             r.selectedBytes = r.verifiedReclaimedBytes = INT64_MAX;
             r.recoverableBytes = r.permanentBytes = INT64_MAX;
         },
         false},
        {"plain version", [](auto& r) { r.applicationVersion = QStringLiteral("1.0"); }, true},
    };
    for (const auto& c : cases) {
        CleanupReceiptRecord receipt = test::RecoveryDraft().receipt;
        c.change(receipt);
        EXPECT_EQ(validationFailureOf([&] { validateCleanupReceipt(receipt); }),
                  c.passes ? std::nullopt : std::optional(ValidationCase::invalidReceipt))
            << c.name;
    }
    EXPECT_EQ(RecoveryVaultValidationError(ValidationCase::invalidReceipt).description(),
              QStringLiteral("The cleanup receipt contains inconsistent totals."));
}

TEST(RecoveryRecordValidation, RelativePaths)
{
    for (const char* path : {"a/b", "a/.b", "a b/c", "...", "é/x"})
        EXPECT_EQ(validationFailureOf([&] { validatedRelativePathComponents(QString::fromUtf8(path)); }), std::nullopt)
            << path;
    for (const char* path : {"", "/a", "a//b", "a/", "./a", "a/../b", "..", "."})
        EXPECT_EQ(validationFailureOf([&] { validatedRelativePathComponents(QString::fromUtf8(path)); }),
                  ValidationCase::invalidRelativePath)
            << path;
}

TEST(RecoveryRecordValidation, ItemStateFacts)
{
    using S = RecoveryVaultItemState;
    struct ItemCase {
        const char* name;
        std::function<void(RecoveryVaultItemRecord&)> change;
        std::optional<ValidationCase> failure;
    };
    const ItemCase cases[] = {
        {"planned as drafted", [](auto&) {}, std::nullopt},
        {"planned with a vault path", [](auto& i) { i.vaultRelativePath = QStringLiteral("v/x"); },
         ValidationCase::invalidItemTransition},
        {"planned with a removal date", [](auto& i) { i.removalDate = someDate; },
         ValidationCase::invalidItemTransition},
        {"planned with a checksum", [](auto& i) { i.checksum = QByteArray("x"); },
         ValidationCase::invalidItemTransition},
        {"deleted with a vault path",
         [](auto& i) {
             i.restorationState = S::deleted;
             i.removalDate = someDate;
             i.vaultRelativePath = QStringLiteral("v");
         },
         ValidationCase::invalidItemTransition},
        {"deleted with a date",
         [](auto& i) {
             i.restorationState = S::deleted;
             i.removalDate = someDate;
         },
         std::nullopt},
        {"vaulted without a date",
         [](auto& i) {
             i.restorationState = S::vaulted;
             i.vaultRelativePath = QStringLiteral("v");
         },
         ValidationCase::invalidItemTransition},
        {"skipped with everything",
         [](auto& i) {
             i.restorationState = S::skipped;
             i.removalDate = someDate;
             i.vaultRelativePath = QStringLiteral("v");
             i.checksum = QByteArray("x");
         },
         std::nullopt},
        {"negative allocated size",
         [](auto& i) {
             i.allocatedSize = -1;
             i.vaultRelativePath = QStringLiteral("v");
         },
         ValidationCase::invalidTransaction},
        {"unsafe vault path first",
         [](auto& i) {
             i.vaultRelativePath = QStringLiteral("../v");
             i.allocatedSize = -1;
         },
         ValidationCase::invalidRelativePath},
    };
    for (const auto& c : cases) {
        RecoveryVaultItemRecord item = test::RecoveryDraft().items.front();
        c.change(item);
        EXPECT_EQ(validationFailureOf([&] { validateRecoveryVaultItem(item); }), c.failure) << c.name;
    }
}

TEST(RecoveryRecordValidation, DraftChecksRunInOrder)
{
    struct DraftCase {
        const char* name;
        std::function<void(test::RecoveryDraft&)> change;
        std::optional<ValidationCase> failure;
    };
    const DraftCase cases[] = {
        {"sound draft", [](auto&) {}, std::nullopt},
        {"empty draft", [](auto& d) { d = test::RecoveryDraft(0); }, std::nullopt},
        {"count before receipt",
         [](auto& d) {
             d.transaction.plannedItemCount = 3;
             d.receipt.applicationVersion.clear();
         },
         ValidationCase::invalidTransaction},
        {"not reviewing", [](auto& d) { d.transaction.state = CleanupTransactionState::preflighting; },
         ValidationCase::invalidTransaction},
        {"receipt a millisecond off", [](auto& d) { d.receipt.startedAt = d.receipt.startedAt.addMSecs(1); },
         ValidationCase::mismatchedTransaction},
        {"selected bytes off", [](auto& d) { d.receipt.selectedBytes += 1; }, ValidationCase::mismatchedTransaction},
        {"receipt with results", [](auto& d) { d.receipt.skippedItemCount = 1; },
         ValidationCase::mismatchedTransaction},
        {"item of another transaction", [](auto& d) { d.items[1].transactionIdentifier = QUuid::createUuid(); },
         ValidationCase::mismatchedTransaction},
        {"duplicate after mismatch checks",
         [](auto& d) {
             d.items[1].id = d.items[0].id;
             d.items[1].originalRelativePath = QStringLiteral("/abs");
         },
         ValidationCase::duplicateItemIdentifier},
        {"duplicate loses to mismatch",
         [](auto& d) {
             d.items[1].id = d.items[0].id;
             d.items[1].removalDate = someDate;
         },
         ValidationCase::mismatchedTransaction},
        {"unsafe original path", [](auto& d) { d.items[0].originalRelativePath = QStringLiteral("a/../b"); },
         ValidationCase::invalidRelativePath},
    };
    for (const auto& c : cases) {
        test::RecoveryDraft draft;
        c.change(draft);
        EXPECT_EQ(validationFailureOf(
                      [&] { validateCleanupTransactionDraft(draft.transaction, draft.receipt, draft.items); }),
                  c.failure)
            << c.name;
    }
}
