#include "tools/uninstaller/view/ApplicationReceiptTexts.h"

#include <gtest/gtest.h>

using namespace corvane;
namespace receipt = corvane::application_receipt;

namespace {

TEST(ApplicationReceiptTextsTest, TheNoteNamesOnlyShortApplications)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Notes"), QStringLiteral("Notes removed · 2 MB")},
        {QStringLiteral("NineChars"), QStringLiteral("NineChars removed · 2 MB")},
        {QStringLiteral("TenCharsXY"), QStringLiteral("removed · 2 MB")},
        // Nine letters as a reader counts them, eighteen code units.
        {QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"),
         QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301 removed · 2 MB")},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(receipt::note(name, 2'000'000), text) << name.toStdString();
    EXPECT_EQ(receipt::spinnerText(true), QStringLiteral("Deleting…"));
    EXPECT_EQ(receipt::spinnerText(false), QStringLiteral("Moving to the Trash…"));
}

TEST(ApplicationReceiptTextsTest, SentencesAgreeWithTheirCounts)
{
    struct Case {
        int count;
        QString trash, heading, closing, shared;
    };
    const Case cases[] = {
        {0,
         {},
         QStringLiteral("0 folders were left behind"),
         QStringLiteral("They’re harmless, and App Leftovers can clear them later."),
         {}},
        {1,
         QStringLiteral(
             "1 item couldn’t be deleted and is still in the Trash. Emptying the Trash in Finder removes it."),
         QStringLiteral("1 small folder was left behind"),
         QStringLiteral("It’s harmless, and App Leftovers can clear it later."),
         QStringLiteral("1 shared item was kept because another app uses it.")},
        {3,
         QStringLiteral(
             "3 items couldn’t be deleted and are still in the Trash. Emptying the Trash in Finder removes them."),
         QStringLiteral("3 folders were left behind"),
         QStringLiteral("They’re harmless, and App Leftovers can clear them later."),
         QStringLiteral("3 shared items were kept because another app uses them.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(receipt::trashSentence(c.count), c.trash);
        EXPECT_EQ(receipt::leftBehindHeading(c.count), c.heading);
        EXPECT_EQ(receipt::leftBehindClosing(c.count), c.closing);
        EXPECT_EQ(receipt::sharedSentence(c.count), c.shared);
    }
    EXPECT_EQ(receipt::nothingLeftSentence(12), QStringLiteral("All 12 places checked in your Library are empty."));
    EXPECT_EQ(receipt::nothingLeftHeading(true), QStringLiteral("Nothing left behind"));
    EXPECT_EQ(receipt::nameOnlyHeading(1), QStringLiteral("1 item with its name was left in place"));
    EXPECT_EQ(receipt::nameOnlyHeading(3), QStringLiteral("3 items with its name were left in place"));
    EXPECT_EQ(receipt::nothingLeftHeading(false), QStringLiteral("Nothing left in the places checked"));
    EXPECT_EQ(receipt::unmatchedGroupContainersSentence(),
              QStringLiteral("Folders it shares with apps of the same maker can\u2019t be matched here, so some of its "
                             "data may remain in Group Containers in your Library."));
}

TEST(ApplicationReceiptTextsTest, TheEntriesCarryingOnlyItsNameAreCountedAndTheFirstThreeNamed)
{
    const struct {
        QStringList places;
        const char* sentence;
    } cases[] = {
        {{}, ""},
        {{"Logs/zoom.us"},
         "1 item in your Library carries its name but can\u2019t be tied to it with certainty, so it was left where "
         "it is: Logs/zoom.us. Review it in Finder."},
        {{"Application Support/zoom.us", "Logs/zoom.us", "Logs/zoominstall.log"},
         "3 items in your Library carry its name but can\u2019t be tied to it with certainty, so they were left "
         "where they are: Application Support/zoom.us, Logs/zoom.us and Logs/zoominstall.log. Review them in "
         "Finder."},
        {{"A", "B", "C", "D", "E"},
         "5 items in your Library carry its name but can\u2019t be tied to it with certainty, so they were left "
         "where they are: A, B, C and 2 more. Review them in Finder."},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(receipt::nameOnlySentence(testCase.places), QString::fromUtf8(testCase.sentence));
}

} // namespace
