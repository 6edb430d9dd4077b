/*
 * Checks the plain value types behind application removal: stored enum texts, review verdicts,
 * equality, identities, byte totals and error sentences. Most tests hold a table of cases and loop
 * over it, so a new case is one more row, and many checks print the row's label or text on
 * failure. Values come from the shared uninstaller fixtures or are filled in field by field, and
 * are then compared with what the types report. No test depends on another, so they can run in any
 * order.
 */
#include "UninstallerFixtures.h"

#include "tools/applications/ApplicationCodeSignatureStatus.h"
#include "tools/applications/ApplicationResidueCoverage.h"
#include "tools/applications/ApplicationUninstallAdvisory.h"
#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/ApplicationUninstallPlanningError.h"
#include "tools/applications/ApplicationUninstallReceipt.h"
#include "tools/applications/InstalledApplicationSummary.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace corvane {
namespace {

using namespace uninstaller_fixtures;
using Status = ApplicationItemReviewStatus;
using Exclusivity = ApplicationExclusivityLevel;
using Support = ApplicationRemovalSupport;

// Every stored text reads back as its value, and a near miss reads as nothing.
template <typename Enum, std::size_t N>
void expectTextsRoundTrip(const std::array<Enum, N>& values, std::optional<Enum> (*fromString)(const QString&))
{
    // Collects the texts so that two values sharing one text show up in the size check after the
    // loop.
    QSet<QString> texts;
    for (const Enum value : values) {
        const QString text = toString(value);
        EXPECT_FALSE(text.isEmpty());
        texts.insert(text);
        EXPECT_EQ(fromString(text), value) << text.toStdString();
        // Reading must be case-sensitive. This also requires each text to hold a lower-case
        // letter, because a text already in capitals would equal its upper-case form and be read
        // back.
        EXPECT_EQ(fromString(text.toUpper()), std::nullopt) << text.toStdString();
        EXPECT_EQ(fromString(text + QLatin1Char(' ')), std::nullopt) << text.toStdString();
    }
    // With N distinct texts the set holds N entries. Two values that both gave "cache" would leave
    // N - 1.
    EXPECT_EQ(texts.size(), qsizetype(N));
}

// The arrays drive these checks, so a new enumerator is covered only once it is added to its
// array. The enum type and the array's length are deduced from the arguments, which is why one
// helper serves them all.
TEST(ApplicationModelTest, StoredTextsAreTheCaseNamesReadExactly)
{
    expectTextsRoundTrip(allApplicationDataCategories, applicationDataCategoryFromString);
    expectTextsRoundTrip(allApplicationExclusivityLevels, applicationExclusivityLevelFromString);
    expectTextsRoundTrip(allApplicationRemovalSupports, applicationRemovalSupportFromString);
    expectTextsRoundTrip(allApplicationCodeSignatureStatuses, applicationCodeSignatureStatusFromString);
    expectTextsRoundTrip(allApplicationUninstallAdvisoryKinds, applicationUninstallAdvisoryKindFromString);
    expectTextsRoundTrip(allApplicationResidueCoverages, applicationResidueCoverageFromString);

    // A fixed literal is needed besides the round trip: if both directions were renamed together
    // the round trip would still pass, but texts stored earlier would no longer read.
    EXPECT_EQ(applicationDataCategoryFromString(QStringLiteral("cache")), ApplicationDataCategory::cache);
    // Near misses of "cache": a capital, a plural, both at once, and the empty text. None may fall
    // back to a category.
    for (const char* other : {"Cache", "caches", "Caches", ""})
        EXPECT_EQ(applicationDataCategoryFromString(QString::fromLatin1(other)), std::nullopt) << other;
    // The case name, not the spelling C++ forces on the enumerator.
    EXPECT_EQ(toString(ApplicationCodeSignatureStatus::unsigned_), QStringLiteral("unsigned"));
    // The inner capital belongs to the stored text, so it must not be flattened to lower case.
    EXPECT_EQ(toString(ApplicationDataCategory::httpStorage), QStringLiteral("httpStorage"));
}

// Display names are separate from stored texts: webKit shows as "Web Data", which cannot be
// derived from the case name. Changing a display name therefore leaves stored texts alone.
TEST(ApplicationModelTest, CategoriesShowTheirDisplayNames)
{
    // A selection of categories whose shown names are pinned word for word. The loop further down
    // covers the whole array, but only for distinct names.
    const std::vector<std::pair<ApplicationDataCategory, const char*>> cases{
        {ApplicationDataCategory::application, "Application"},
        {ApplicationDataCategory::applicationSupport, "Application Support"},
        {ApplicationDataCategory::savedState, "Saved State"},
        {ApplicationDataCategory::webKit, "Web Data"},
        {ApplicationDataCategory::httpStorage, "HTTP Storage"},
        {ApplicationDataCategory::launchAgent, "Launch Agent"},
    };
    for (const auto& [category, shown] : cases)
        EXPECT_EQ(displayName(category), QString::fromLatin1(shown));
    // Two categories with the same shown name could not be told apart by a reader, so the number
    // of distinct names must match the number of categories.
    QSet<QString> names;
    for (const ApplicationDataCategory category : allApplicationDataCategories)
        names.insert(displayName(category));
    EXPECT_EQ(names.size(), qsizetype(allApplicationDataCategories.size()));
}

// The rules apply in this order: a link is blocked, shared data is shared, missing evidence is
// noEvidence, any removal support other than supported is vendorAction, unknown exclusivity is
// needsReview, and what remains is recommended. Reordering them changes the verdict of items that
// break several rules at once.
TEST(ApplicationModelTest, ReviewVerdictTakesTheFirstRuleThatHolds)
{
    // The first five fields are the inputs of the verdict, and what is printed when a row fails.
    struct Case {
        const char* what;
        bool isLink;
        bool containsLink;
        Exclusivity exclusivity;
        bool hasEvidence;
        Support support;
        Status expected;
    };
    // Several rows break more than one rule to pin the order. The second is shared and also lacks
    // evidence: it must read shared, and would read noEvidence if evidence were looked at first. A
    // link merely contained in the item does not block it, as the row with a link inside shows.
    const std::vector<Case> cases{
        {"a link that is shared, without evidence, unsupported", true, true, Exclusivity::shared, false,
         Support::unsupported, Status::blocked},
        {"shared without evidence", false, false, Exclusivity::shared, false, Support::supported, Status::shared},
        {"no evidence and unsupported", false, false, Exclusivity::exclusive, false, Support::unsupported,
         Status::noEvidence},
        {"exclusive, vendor removal", false, false, Exclusivity::exclusive, true, Support::unsupported,
         Status::vendorAction},
        {"unknown, vendor flow", false, false, Exclusivity::unknown, true, Support::vendorFlowRequired,
         Status::vendorAction},
        {"unknown, supported", false, false, Exclusivity::unknown, true, Support::supported, Status::needsReview},
        {"exclusive with a link inside", false, true, Exclusivity::exclusive, true, Support::supported,
         Status::recommended},
        {"exclusive", false, false, Exclusivity::exclusive, true, Support::supported, Status::recommended},
    };
    for (const Case& c : cases) {
        OwnedApplicationItem item = recommendedItem(
            linkCandidate(library + QStringLiteral("/Caches/com.a"), c.isLink, c.containsLink),
            ApplicationDataCategory::cache,
            c.hasEvidence ? ApplicationOwnershipEvidence::exactBundleIdentifier(ApplicationDataCategory::cache)
                          : ApplicationOwnershipEvidence::none());
        // Both fields are overwritten after the item is built, so reviewStatus has to work from
        // the current fields. A verdict fixed at creation would fail most rows.
        item.exclusivity = c.exclusivity;
        item.removalSupport = c.support;
        EXPECT_EQ(item.reviewStatus(), c.expected) << c.what;
    }

    // Only recommended and needsReview may be ticked for removal. A new status needs its own row
    // here, since the table is written by hand and not taken from an array of all statuses.
    const std::vector<std::pair<Status, bool>> selectable{
        {Status::recommended, true},   {Status::needsReview, true}, {Status::shared, false},
        {Status::vendorAction, false}, {Status::blocked, false},    {Status::noEvidence, false},
    };
    for (const auto& [status, expected] : selectable)
        EXPECT_EQ(isSelectable(status), expected) << int(status);
}

TEST(ApplicationModelTest, DescriptorsAreEqualOnlyWithEveryFieldEqual)
{
    // The two descriptors differ in the running flag alone, so the inequality can only come from
    // that field.
    InstalledApplicationDescriptor running = application(QStringLiteral("com.a.app"), {QStringLiteral("com.a.x")});
    running.isRunning = true;
    InstalledApplicationDescriptor quit = running;
    quit.isRunning = false;
    EXPECT_NE(running, quit);

    // Sets filled in another order are the same sets.
    InstalledApplicationDescriptor first = quit;
    // Emptied first so that the set holds just the two groups inserted below, whatever the fixture
    // put there.
    first.applicationGroupIdentifiers = {};
    first.applicationGroupIdentifiers.insert(QStringLiteral("G1"));
    first.applicationGroupIdentifiers.insert(QStringLiteral("G2"));
    InstalledApplicationDescriptor second = quit;
    second.applicationGroupIdentifiers = {};
    second.applicationGroupIdentifiers.insert(QStringLiteral("G2"));
    second.applicationGroupIdentifiers.insert(QStringLiteral("G1"));
    EXPECT_EQ(first, second);
    // The doubled ending is right: the fixture's bundle identifier com.a.app is followed by the
    // .app of the bundle folder.
    EXPECT_EQ(first.id(), QStringLiteral("/Applications/com.a.app.app"));

    InstalledApplicationSummary summary;
    summary.application = quit;
    // The id is the cleaned path: "." is dropped, "Tools/.." cancels out and the trailing slash
    // goes, which leaves /Applications/A.app. Different spellings of one bundle path thus share an
    // id.
    summary.application.bundleURL = QStringLiteral("/Applications/./Tools/../A.app/");
    EXPECT_EQ(summary.id(), QStringLiteral("/Applications/A.app"));
}

TEST(ApplicationModelTest, UpdateMechanismsCompareTheirOwnPayloadOnly)
{
    using Mechanism = ApplicationUpdateMechanism;
    // The equal feed below is built from a second QUrl, so the comparison has to go by the address
    // and not by the object.
    const Mechanism feedA = Mechanism::appcast(QUrl(QStringLiteral("https://a.example/feed.xml")));
    EXPECT_EQ(feedA, Mechanism::appcast(QUrl(QStringLiteral("https://a.example/feed.xml"))));
    EXPECT_NE(feedA, Mechanism::appcast(QUrl(QStringLiteral("https://b.example/feed.xml"))));
    EXPECT_EQ(Mechanism::externallyManaged(QStringLiteral("Vendor Update")),
              Mechanism::externallyManaged(QStringLiteral("Vendor Update")));
    // Names compare exactly, so a difference in capitals makes another mechanism.
    EXPECT_NE(Mechanism::externallyManaged(QStringLiteral("Vendor Update")),
              Mechanism::externallyManaged(QStringLiteral("vendor update")));
    // Neither of these is given a payload, so the kind itself has to take part in the comparison.
    EXPECT_NE(Mechanism::appStore(), Mechanism::unsupported());
    EXPECT_NE(feedA, Mechanism::unsupported());
}

TEST(ApplicationModelTest, TwoMeasurementsOfOnePlaceAreTwoCandidates)
{
    // Path and size are the same in both calls, yet the ids differ: an id belongs to one
    // measurement and cannot be worked out from the path.
    const ApplicationFileCandidate first = candidate(library + QStringLiteral("/Caches/com.a"), 10);
    const ApplicationFileCandidate second = candidate(library + QStringLiteral("/Caches/com.a"), 10);
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first, second);

    // Once the id is copied the two are equal, which shows that nothing else set them apart.
    ApplicationFileCandidate same = second;
    same.id = first.id;
    EXPECT_EQ(first, same);

    const OwnedApplicationItem item =
        recommendedItem(first, ApplicationDataCategory::cache,
                        ApplicationOwnershipEvidence::exactBundleIdentifier(ApplicationDataCategory::cache));
    // An item takes over the id of its candidate, so it can be traced back to the measurement it
    // was made from.
    EXPECT_EQ(item.id(), first.id);
}

TEST(ApplicationModelTest, AdvisoriesAreIdentifiedByKindAndIdentifier)
{
    // The id joins the stored text of the kind and the identifier with a colon. A job and a helper
    // often share an identifier, and the kind in front keeps their ids apart.
    ApplicationUninstallAdvisory job;
    job.kind = ApplicationUninstallAdvisoryKind::launchdJob;
    job.identifier = QStringLiteral("com.a.helper");
    ApplicationUninstallAdvisory helper = job;
    helper.kind = ApplicationUninstallAdvisoryKind::privilegedHelper;

    EXPECT_EQ(job.id(), QStringLiteral("launchdJob:com.a.helper"));
    EXPECT_EQ(helper.id(), QStringLiteral("privilegedHelper:com.a.helper"));
    EXPECT_NE(job, helper);
}

TEST(ApplicationModelTest, ReceiptCountsOnlyTheItemsStillInTheTrash)
{
    ApplicationUninstallReceipt receipt;
    EXPECT_EQ(receipt.removedBytes(), 0);

    // Sets the id, the size and the restored flag; the remaining fields keep their defaults.
    const auto receiptItem = [](const char* id, qint64 bytes, bool restored) {
        ApplicationUninstallReceiptItem item;
        item.id = QString::fromLatin1(id);
        item.allocatedSize = bytes;
        item.isRestored = restored;
        return item;
    };
    // Item b has been put back, so its 200 bytes no longer count: 100 + 300 = 400.
    receipt.items = {receiptItem("a", 100, false), receiptItem("b", 200, true), receiptItem("c", 300, false)};
    EXPECT_EQ(receipt.removedBytes(), 400);

    // Totals stop at the largest count instead of turning negative.
    receipt.items = {receiptItem("a", std::numeric_limits<qint64>::max(), false), receiptItem("b", 1, false)};
    // The sum would be one more than a qint64 can hold, and plain signed addition past that limit
    // is undefined in C++, so the total has to be clamped before adding.
    EXPECT_EQ(receipt.removedBytes(), std::numeric_limits<qint64>::max());

    ApplicationUninstallReceipt other = receipt;
    EXPECT_EQ(receipt, other);
    // One differing field is enough: the receipts keep the same items and part only in their
    // completion time.
    other.completedAt = QDateTime::fromSecsSinceEpoch(1);
    EXPECT_NE(receipt, other);
}

TEST(ApplicationModelTest, PlanningErrorsReadTheirSentences)
{
    using Error = ApplicationUninstallPlanningError;
    const std::vector<std::pair<Error::Case, const char*>> cases{
        {Error::Case::systemApplication, "System applications cannot be removed by Corvane."},
        {Error::Case::applicationRunning, "Quit the application before preparing its removal."},
        {Error::Case::applicationBundleMissing, "The selected application bundle is unavailable."},
        {Error::Case::applicationContainsSymbolicLinks,
         "The application bundle contains symbolic links and cannot be moved safely."},
        {Error::Case::unsafeCandidate, "A selected item does not have exact ownership evidence."},
        {Error::Case::noSelection, "Select at least the application bundle."},
    };
    // The error stays a named local because the text behind what() is only good while its
    // exception lives. EXPECT_STREQ compares the characters, not the pointers, so what() has to
    // give the same UTF-8 bytes as the description.
    for (const auto& [errorCase, sentence] : cases) {
        const Error error(errorCase);
        EXPECT_EQ(error.description(), QString::fromUtf8(sentence));
        EXPECT_STREQ(error.what(), sentence);
    }
    EXPECT_EQ(Error(Error::Case::noSelection), Error(Error::Case::noSelection));
    EXPECT_NE(Error(Error::Case::noSelection), Error(Error::Case::unsafeCandidate));
}

TEST(ApplicationModelTest, ExecutionErrorsReadTheirSentencesWithTheirDetail)
{
    using Error = ApplicationUninstallExecutionError;
    // The detail is optional. When it is empty the sentence ends without brackets; otherwise it
    // stands in brackets before the full stop, even if the detail ends in a bracket itself, hence
    // the double one after -10004.
    const std::vector<std::pair<Error, const char*>> cases{
        {Error::stillRunning(QStringLiteral("Notes")),
         "Notes or one of its helpers is still open. Quit it and try again."},
        {Error::moveRefused({}), "macOS wouldn\u2019t let the app be moved to the Trash."},
        {Error::moveRefused(QStringLiteral("execution error: Finder got an error (-10004)")),
         "macOS wouldn\u2019t let the app be moved to the Trash (execution error: Finder got an error (-10004))."},
        {Error::administratorPromptUnavailable({}),
         "The administrator password prompt needed to remove this app couldn\u2019t be shown."},
        {Error::administratorPromptUnavailable(QStringLiteral("no display")),
         "The administrator password prompt needed to remove this app couldn\u2019t be shown (no display)."},
        {Error(Error::Case::invalidPlan), "The application removal plan is no longer valid."},
        {Error(Error::Case::changedItem), "An application item changed after review."},
        {Error(Error::Case::crossVolumeMove), "The item could not be moved to the Trash."},
        {Error(Error::Case::persistenceFailure), "The recovery receipt could not be persisted safely."},
        {Error(Error::Case::passwordNotGiven),
         "This app was installed for every user of this Mac, so macOS asks for an administrator\u2019s password to "
         "remove it, and none was given."},
    };
    for (const auto& [error, sentence] : cases)
        EXPECT_EQ(error.description(), QString::fromUtf8(sentence)) << sentence;

    // For a case that carries a text, the text is part of the comparison.
    EXPECT_NE(Error::stillRunning(QStringLiteral("Notes")), Error::stillRunning(QStringLiteral("Mail")));
    EXPECT_EQ(Error(Error::Case::invalidPlan), Error(Error::Case::invalidPlan));
    // A text handed to a case without one is not kept, so it cannot tell two equal errors apart.
    EXPECT_EQ(Error(Error::Case::invalidPlan, QStringLiteral("x")), Error(Error::Case::invalidPlan));
    // Both details are empty here, so only the case can tell the two errors apart.
    EXPECT_NE(Error::moveRefused({}), Error::administratorPromptUnavailable({}));
}

} // namespace
} // namespace corvane
