// Every count a page shows reads as English for one and with grouping separators for many, the
// way the chip beside it does, also where the locale leaves separators out by default.

#include "platform/foundation/CountPhrase.h"
#include "tools/developer/screens/DeveloperFilesPageTexts.h"
#include "tools/developer/screens/DeveloperResultsList.h"
#include "tools/duplicates/view/DuplicatePageTexts.h"
#include "tools/duplicates/view/DuplicateScreenTexts.h"
#include "tools/leftovers/AppLeftoversPageTexts.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/scanning/ScanFinding.h"
#include "tools/updates/InstalledAppUpdateScanResult.h"
#include "tools/updates/InstalledAppUpdaterPageTexts.h"
#include "tools/veviroduz/view/VevirOduzPageTexts.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace corvane {
namespace {

// Checks page texts from several tools against exact strings, one table row per case. Each row
// pairs a callable with the text it must return, and the parameterized test calls it once the
// fixture has switched the default locale. Builders that take a whole result object go through
// small helpers that fill in just the fields a row depends on; the other rows call the builder
// directly.
struct CountPhraseCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Held as a callable because the table is built before SetUp runs. A finished string here
    // would have been formatted under whatever locale was the default at that time.
    std::function<QString()> phrase;
    QString expected;
};

QString findingLine(qint64 items)
{
    ScanFinding finding;
    finding.itemCount = items;
    finding.category = QStringLiteral("Xcode");
    return DeveloperFilesPageTexts::findingCountLine(finding);
}

// Sets nothing but the count, so the expected text is the count alone: 20480 gives "20,480 items"
// with no further detail after it.
QString developerPlaceLine(qint64 items)
{
    DeveloperCleanupBreakdown place;
    place.itemCount = items;
    return placeDetailLine(place, QDateTime::currentDateTimeUtc());
}

QString updatesSubtitle(int apps)
{
    InstalledAppUpdateScanResult result;
    result.inspectedApplicationCount = apps;
    // A fixed check time, with "now" passed as that time plus 7200 seconds, keeps "2 hours ago"
    // the same whenever the test runs.
    result.checkedAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    return updates_page::headerSubtitle(result, result.checkedAt.addSecs(2 * 3600));
}

class CountPhrasesTest : public ::testing::TestWithParam<CountPhraseCase> {
protected:
    // The host the fault was seen on: C.UTF-8, whose locale omits grouping by default.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    // The default locale belongs to the whole process, so without this the C locale would carry
    // over into later tests in the same run.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(CountPhrasesTest, ReadsAsEnglishWithGroupedDigits)
{
    EXPECT_EQ(GetParam().phrase(), GetParam().expected);
}

// The rows pair a count of one with large counts, since singular wording and grouping fail
// separately. duplicateFilesSummary takes copies first and groups second: 17521 and 10506 give
// "17,521 extra copies across 10,506 groups", while 1 and 1 must make both nouns singular. Sizes
// use decimal units, so 4000 bytes reads "4 KB".
INSTANTIATE_TEST_SUITE_P(
    EveryPhraseBuilder, CountPhrasesTest,
    ::testing::Values(
        CountPhraseCase{"groupedCount", [] { return groupedCount(10506); }, QStringLiteral("10,506")},
        CountPhraseCase{"countedNounOne", [] { return countedNoun(1, QStringLiteral("item")); },
                        QStringLiteral("1 item")},
        CountPhraseCase{"countedNounIrregular",
                        [] { return countedNoun(1204, QStringLiteral("copy"), QStringLiteral("copies")); },
                        QStringLiteral("1,204 copies")},
        CountPhraseCase{"spaceMapFolderOne", [] { return vevir_oduz_page::folderDetail(4000, 1); },
                        QStringLiteral("4 KB \u00B7 1 item")},
        CountPhraseCase{"spaceMapFolderMany", [] { return vevir_oduz_page::folderDetail(4000, 12345); },
                        QStringLiteral("4 KB \u00B7 12,345 items")},
        CountPhraseCase{"developerFindingOne", [] { return findingLine(1); }, QStringLiteral("1 item \u00B7 Xcode")},
        CountPhraseCase{"developerPlaceOne", [] { return developerPlaceLine(1); }, QStringLiteral("1 item")},
        CountPhraseCase{"developerPlaceMany", [] { return developerPlaceLine(20480); }, QStringLiteral("20,480 items")},
        CountPhraseCase{"duplicatesSummaryMany", [] { return duplicateFilesSummary(17521, 10506); },
                        QStringLiteral("in 17,521 extra copies across 10,506 groups")},
        CountPhraseCase{"duplicatesSummaryOne", [] { return duplicateFilesSummary(1, 1); },
                        QStringLiteral("in 1 extra copy across 1 group")},
        CountPhraseCase{"duplicatesCopiesOne", [] { return duplicateCopiesText(1); }, QStringLiteral("1 copy")},
        CountPhraseCase{"duplicatesRemoveMany", [] { return duplicateRemoveDialogTitle(2500); },
                        QStringLiteral("Remove 2,500 copies?")},
        CountPhraseCase{"duplicatesDoneOne", [] { return duplicateDoneDetail(1, false); },
                        QStringLiteral("\u00B7 1 copy moved to the Trash")},
        CountPhraseCase{"leftoversFromMany", [] { return leftovers_page::foundCaption(3008); },
                        QStringLiteral("from 3,008 removed apps")},
        CountPhraseCase{"updatesCheckedOne", [] { return updatesSubtitle(1); },
                        QStringLiteral("Checked 1 app \u00B7 2 hours ago")},
        CountPhraseCase{"updatesCheckedMany", [] { return updatesSubtitle(1500); },
                        QStringLiteral("Checked 1,500 apps \u00B7 2 hours ago")}),
    [](const ::testing::TestParamInfo<CountPhraseCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane
