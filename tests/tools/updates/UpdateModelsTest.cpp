/*
 * Checks the value types of the updater: their string forms, error sentences and equality, and the
 * order in which candidates are listed. The ordering tests build candidates with candidateNamed(),
 * set just the field under test, and read back the names after a stable sort with
 * updateCandidatePrecedes(). Their inputs are mostly arranged so that leaving the order alone
 * would fail.
 */
#include "tools/updates/InstalledAppUpdateCandidate.h"
#include "tools/updates/InstalledAppUpdaterError.h"
#include "tools/updates/InstalledAppUpdaterSort.h"
#include "tools/updates/InstalledAppUpdaterState.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

// Path, identifier and shown name all derive from the one name, so candidates with different names
// also differ in identity. Dates and download size are not set here, which the ordering tests use
// as the missing case.
InstalledAppUpdateCandidate candidateNamed(const QString& name)
{
    InstalledAppUpdateCandidate candidate;
    candidate.application.bundleURL = QStringLiteral("/Applications/") + name + QStringLiteral(".app");
    candidate.application.bundleIdentifier = QStringLiteral("com.example.") + name;
    candidate.application.displayName = name;
    candidate.availableVersion = QStringLiteral("2.0");
    return candidate;
}

// Takes the list by value, so a caller can sort the same input again. The sort has to be stable:
// candidates of which neither precedes the other stay in input order, and the zero size test
// relies on that.
QStringList namesSortedBy(InstalledAppUpdaterSort sort, QList<InstalledAppUpdateCandidate> candidates)
{
    std::stable_sort(candidates.begin(), candidates.end(), [sort](const auto& first, const auto& second) {
        return updateCandidatePrecedes(sort, first, second);
    });
    QStringList names;
    for (const InstalledAppUpdateCandidate& candidate : candidates)
        names.append(candidate.application.displayName);
    return names;
}

// Goes from value to string and back, and also fixes the order of the list of sorts. Matching is
// exact: Name and AppStore are wrong just in their capitals and give nullopt rather than a
// default.
TEST(InstalledAppUpdateModels, RawValuesAreTheCaseNamesExactly)
{
    QStringList sorts;
    for (const InstalledAppUpdaterSort sort : allInstalledAppUpdaterSorts) {
        sorts.append(toString(sort));
        EXPECT_EQ(installedAppUpdaterSortFromString(toString(sort)), sort);
    }
    EXPECT_EQ(sorts,
              (QStringList{QStringLiteral("lastOpened"), QStringLiteral("name"), QStringLiteral("releaseDate"),
                           QStringLiteral("updateSize")}));
    EXPECT_EQ(installedAppUpdaterSortFromString(QStringLiteral("Name")), std::nullopt);
    EXPECT_EQ(installedAppUpdaterSortFromString(QStringLiteral("name")), InstalledAppUpdaterSort::name);

    EXPECT_EQ(toString(InstalledAppUpdateSource::appStore), QStringLiteral("appStore"));
    EXPECT_EQ(installedAppUpdateSourceFromString(QStringLiteral("vivuvar")), InstalledAppUpdateSource::vivuvar);
    EXPECT_EQ(installedAppUpdateSourceFromString(QStringLiteral("AppStore")), std::nullopt);
}

// The App Store and appcast sentences are also what the download tests expect for a refused
// answer, so a change of wording has to be made there too.
TEST(InstalledAppUpdateModels, EveryErrorDescribesItselfWithItsSentence)
{
    using Case = InstalledAppUpdaterError::Case;
    const struct {
        Case errorCase;
        const char* sentence;
    } cases[] = {
        {Case::metadataUnavailable, "Corvane could not reach any trusted update metadata source."},
        {Case::invalidAppStoreResponse, "The App Store returned an invalid application metadata response."},
        {Case::invalidVivuvarFeed, "A developer updater returned an invalid Vivuvar appcast."},
        {Case::noSelection, "Select at least one developer-managed update."},
    };
    for (const auto& example : cases)
        EXPECT_EQ(InstalledAppUpdaterError(example.errorCase).description(), QString::fromUtf8(example.sentence));
    EXPECT_EQ(InstalledAppUpdaterError(Case::noSelection), InstalledAppUpdaterError(Case::noSelection));
    EXPECT_FALSE(InstalledAppUpdaterError(Case::noSelection) == InstalledAppUpdaterError(Case::invalidVivuvarFeed));
}

// The id is the bundle path, so a store update and a feed update of one application share it.
// Equality looks at the source as well; code that must tell the two apart cannot go by id.
TEST(InstalledAppUpdateModels, CandidatesOfOneBundleShareTheirIdentityButNotEquality)
{
    InstalledAppUpdateCandidate store = candidateNamed(QStringLiteral("Editor"));
    InstalledAppUpdateCandidate feed = store;
    feed.source = InstalledAppUpdateSource::vivuvar;
    EXPECT_EQ(store.id(), feed.id());
    EXPECT_EQ(store.id(), QStringLiteral("/Applications/Editor.app"));
    EXPECT_FALSE(store == feed);

    // States compare with their payload: completed(2) differs from completed(3), and a failure
    // with a message differs from one with an empty message.
    EXPECT_EQ(InstalledAppUpdaterState::completed(2), InstalledAppUpdaterState::completed(2));
    EXPECT_FALSE(InstalledAppUpdaterState::completed(2) == InstalledAppUpdaterState::completed(3));
    EXPECT_FALSE(InstalledAppUpdaterState::failed(QStringLiteral("a")) == InstalledAppUpdaterState::failed({}));
    EXPECT_FALSE(InstalledAppUpdaterState::ready() == InstalledAppUpdaterState::scanning());
}

// The dates are set crosswise: Yesterday was opened a day ago but released a year ago, LastYear
// the reverse. A sort that read the wrong date would swap the first two names.
TEST(InstalledAppUpdateOrdering, DatesGoNewestFirstAndUndatedOnesByName)
{
    const QDateTime now(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);
    InstalledAppUpdateCandidate yesterday = candidateNamed(QStringLiteral("Yesterday"));
    yesterday.lastOpenedDate = now.addDays(-1);
    yesterday.releaseDate = now.addYears(-1);
    InstalledAppUpdateCandidate lastYear = candidateNamed(QStringLiteral("LastYear"));
    lastYear.lastOpenedDate = now.addYears(-1);
    lastYear.releaseDate = now.addDays(-1);
    const InstalledAppUpdateCandidate undatedB = candidateNamed(QStringLiteral("Beta"));
    const InstalledAppUpdateCandidate undatedA = candidateNamed(QStringLiteral("Alpha"));
    // Beta stands before Alpha, so Alpha coming out first shows that the name decides between
    // undated candidates. A stable sort by date alone would leave Beta in front.
    const QList<InstalledAppUpdateCandidate> shuffled{undatedB, lastYear, undatedA, yesterday};

    EXPECT_EQ(namesSortedBy(InstalledAppUpdaterSort::lastOpened, shuffled),
              (QStringList{QStringLiteral("Yesterday"), QStringLiteral("LastYear"), QStringLiteral("Alpha"),
                           QStringLiteral("Beta")}));
    EXPECT_EQ(namesSortedBy(InstalledAppUpdaterSort::releaseDate, shuffled),
              (QStringList{QStringLiteral("LastYear"), QStringLiteral("Yesterday"), QStringLiteral("Alpha"),
                           QStringLiteral("Beta")}));

    // The same instant in another zone is the same date: the name decides.
    InstalledAppUpdateCandidate sameInstant = candidateNamed(QStringLiteral("Earlier"));
    // The clock reading moves from 10:00 to 11:00 with the offset of 3600 seconds, but the instant
    // stays the same. Earlier then goes first by name although it is second in the input.
    sameInstant.lastOpenedDate = yesterday.lastOpenedDate->toOffsetFromUtc(3600);
    EXPECT_EQ(namesSortedBy(InstalledAppUpdaterSort::lastOpened, {yesterday, sameInstant}),
              (QStringList{QStringLiteral("Earlier"), QStringLiteral("Yesterday")}));
}

TEST(InstalledAppUpdateOrdering, SizesGoLargestFirstAndAZeroBesideAMissingSizeKeepsItsPlace)
{
    InstalledAppUpdateCandidate large = candidateNamed(QStringLiteral("Large"));
    large.downloadSize = 2'000'000'000;
    InstalledAppUpdateCandidate medium = candidateNamed(QStringLiteral("Medium"));
    medium.downloadSize = 300'000'000;
    const InstalledAppUpdateCandidate unsizedB = candidateNamed(QStringLiteral("Beta"));
    const InstalledAppUpdateCandidate unsizedA = candidateNamed(QStringLiteral("Alpha"));
    // Candidates without a size follow the sized ones and are ordered by name, although Beta comes
    // first in the input.
    EXPECT_EQ(namesSortedBy(InstalledAppUpdaterSort::updateSize, {unsizedB, medium, unsizedA, large}),
              (QStringList{QStringLiteral("Large"), QStringLiteral("Medium"), QStringLiteral("Alpha"),
                           QStringLiteral("Beta")}));

    InstalledAppUpdateCandidate empty = candidateNamed(QStringLiteral("Zero"));
    empty.downloadSize = 0;
    // Zero and missing count as equal and the name is not consulted, so neither precedes the
    // other. The two sorts below show the effect: input order is kept both times, where a
    // comparison by name would put Alpha first in both.
    EXPECT_FALSE(updateCandidatePrecedes(InstalledAppUpdaterSort::updateSize, empty, unsizedA));
    EXPECT_FALSE(updateCandidatePrecedes(InstalledAppUpdaterSort::updateSize, unsizedA, empty));
    EXPECT_EQ(namesSortedBy(InstalledAppUpdaterSort::updateSize, {empty, unsizedA}),
              (QStringList{QStringLiteral("Zero"), QStringLiteral("Alpha")}));
    EXPECT_EQ(namesSortedBy(InstalledAppUpdaterSort::updateSize, {unsizedA, empty}),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zero")}));
}

// Digits compare as a number, giving 2, 3, 10, where comparing character by character would put
// Editor 10 before Editor 2. The lower-case editor 3 lands in the middle because case does not
// separate the names; by character code it would come last.
TEST(InstalledAppUpdateOrdering, NamesCompareTheirNumbersByValue)
{
    const QList<InstalledAppUpdateCandidate> candidates{candidateNamed(QStringLiteral("Editor 10")),
                                                        candidateNamed(QStringLiteral("editor 3")),
                                                        candidateNamed(QStringLiteral("Editor 2"))};
    EXPECT_EQ(namesSortedBy(InstalledAppUpdaterSort::name, candidates),
              (QStringList{QStringLiteral("Editor 2"), QStringLiteral("editor 3"), QStringLiteral("Editor 10")}));
}

} // namespace
} // namespace corvane
