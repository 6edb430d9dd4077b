/*
 * Pins the exact English wording of the screenshot pages' texts by calling the free text functions
 * directly, with no window or model. Bare items are built with a name and a path, and the tests
 * then add dates, sizes or evidence to see which line of text each addition brings. Most cases sit
 * in tables whose rows run through one loop under a trace, so a failure names its row. Expected
 * strings are compared in full, except for titles with a time, where just the start is fixed.
 */
#include "tools/screenshots/view/ScreenshotPageTexts.h"

#include "platform/foundation/PathText.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Passed explicitly so that the grouping comma and the month-first dates do not depend on the
// machine's own locale.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Leaves dates, pixel size and evidence unset, so a test starts from the barest text and adds just
// what it is about.
ScreenshotItem textsItem(const QString& name)
{
    ScreenshotItem item;
    item.id = QStringLiteral("ROOT:") + name;
    item.url = QUrl::fromLocalFile(QStringLiteral("/home/sam/Desktop/") + name);
    item.relativePath = QStringLiteral("Desktop/") + name;
    item.displayName = name;
    return item;
}

// Local time keeps the expected clock readings, such as 9:15, the same in whatever zone the
// machine runs.
QDateTime localAt(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

TEST(ScreenshotPageTexts, CountsAndTheirWords)
{
    // The hidden count is a part of the selected one, not an addition to it: 2 selected with 1
    // hidden still reads as 2 screenshots. With nothing hidden, the hint depends on whether
    // anything is selected.
    const struct {
        int selected;
        int hidden;
        const char* count;
        const char* hint;
        const char* button;
        const char* title;
        const char* detail;
    } cases[] = {
        {0, 0, "Tick screenshots, or select a whole month",
         "Drag across screenshots to tick several. Start on a ticked one to untick.", "Nothing selected",
         "Remove 0 screenshots?", "Screenshots you picked"},
        {1, 0, " selected · 1 screenshot", "Next, choose Move to Trash or Delete permanently.", "Remove 1 screenshot",
         "Remove 1 screenshot?", "Screenshots you picked"},
        {2, 1, " selected · 2 screenshots", "1 selected are hidden by the filter and are removed too.",
         "Remove 2 screenshots", "Remove 2 screenshots?", "Includes 1 hidden by the current filter"},
        // Grouped in the bar, plain in the dialog.
        {1234, 0, " selected · 1,234 screenshots", "Next, choose Move to Trash or Delete permanently.",
         "Remove 1,234 screenshots", "Remove 1234 screenshots?", "Screenshots you picked"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.selected);
        // The expected texts hold a middle dot, which is more than one byte in UTF-8, so they must
        // be decoded as UTF-8 rather than Latin-1.
        EXPECT_EQ(screenshotSelectionCountText(example.selected, kEnglish), QString::fromUtf8(example.count));
        EXPECT_EQ(screenshotSelectionHint(example.selected, example.hidden), QString::fromUtf8(example.hint));
        EXPECT_EQ(screenshotRemoveButtonTitle(example.selected, kEnglish), QString::fromUtf8(example.button));
        EXPECT_EQ(screenshotRemoveDialogTitle(example.selected), QString::fromUtf8(example.title));
        EXPECT_EQ(screenshotRemoveDialogDetail(example.hidden), QString::fromUtf8(example.detail));
    }
    // The first number is the screenshots found, the second the files and folders checked; both
    // are grouped from a thousand on.
    EXPECT_EQ(screenshotScanningDetail(12, 345),
              QStringLiteral("screenshots found · 12 found · 345 files and folders checked"));
    EXPECT_EQ(screenshotScanningDetail(1234, 5678),
              QStringLiteral("screenshots found · 1,234 found · 5,678 files and folders checked"));
    // One screenshot reads as one.
    EXPECT_EQ(screenshotDoneDetail(3, false), QStringLiteral("· 3 screenshots moved to the Trash"));
    EXPECT_EQ(screenshotDoneDetail(1, false), QStringLiteral("· 1 screenshot moved to the Trash"));
    // The flag picks the ending: true says deleted for good, false says moved to the Trash.
    EXPECT_EQ(screenshotDoneDetail(1'204, true), QStringLiteral("· 1,204 screenshots deleted for good"));
    EXPECT_EQ(screenshotDoneDetail(1, true), QStringLiteral("· 1 screenshot deleted for good"));
    // A section's count stays ungrouped, unlike the count line's. Its size uses decimal units:
    // 4,500,000 bytes are 4.5 MB.
    EXPECT_EQ(screenshotSectionDetail(1234, 4'500'000), QStringLiteral("1234 · 4.5 MB"));
}

TEST(ScreenshotPageTexts, TheCountLineNamesTheOldestMonthOfDatedItemsOnly)
{
    // With no date at all the line stops after the count.
    QList<ScreenshotItem> items{textsItem(QStringLiteral("a.png"))};
    EXPECT_EQ(screenshotCountLine(items, kEnglish), QStringLiteral("in 1 screenshot"));

    // A modification date alone never makes an oldest month.
    items[0].modificationDate = localAt(2019, 1, 5);
    EXPECT_EQ(screenshotCountLine(items, kEnglish), QStringLiteral("in 1 screenshot"));

    ScreenshotItem newer = textsItem(QStringLiteral("b.png"));
    newer.date = localAt(2024, 3, 2);
    ScreenshotItem older = textsItem(QStringLiteral("c.png"));
    // Half an hour before April. Read as UTC in a zone behind it, this moment would already name
    // the wrong month.
    older.date = localAt(2021, 3, 31, 23, 30);
    // The newer item goes in first, so taking the first dated one would answer March 2024. The
    // 2019 modification date on the first item is older than both and must still lose.
    items << newer << older;
    EXPECT_EQ(screenshotCountLine(items, kEnglish), QStringLiteral("in 3 screenshots · oldest from March 2021"));

    // The copies share one identifier, so the line counts list entries, not distinct screenshots.
    QList<ScreenshotItem> many(1234, textsItem(QStringLiteral("d.png")));
    EXPECT_EQ(screenshotCountLine(many, kEnglish), QStringLiteral("in 1,234 screenshots"));
    EXPECT_EQ(screenshotCountLine({}, kEnglish), QStringLiteral("in 0 screenshots"));
}

TEST(ScreenshotPageTexts, TheNotCheckedNoteWritesAllThreeCountsOrIsAbsent)
{
    // The fourth number of a summary is written as unreadable and the fifth as protected, so the
    // sentence names them in the opposite order. The first three numbers alone bring no note. Once
    // one of the last three is above zero, all three are written, zeros included.
    const struct {
        std::optional<ScreenshotScanSummary> summary;
        std::optional<QString> note;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {ScreenshotScanSummary{40, 1, 2, 0, 0, 0}, std::nullopt},
        {ScreenshotScanSummary{40, 1, 2, 2, 0, 0},
         QStringLiteral("Not checked: 0 protected and 2 unreadable locations, 0 files only in iCloud.")},
        {ScreenshotScanSummary{40, 1, 2, 0, 3, 0},
         QStringLiteral("Not checked: 3 protected and 0 unreadable locations, 0 files only in iCloud.")},
        {ScreenshotScanSummary{40, 1, 2, 0, 0, 1},
         QStringLiteral("Not checked: 0 protected and 0 unreadable locations, 1 files only in iCloud.")},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.note.value_or(QStringLiteral("none")).toStdString());
        // Compares optionals, so a missing note matches only a missing note; an empty string would
        // fail.
        EXPECT_EQ(screenshotNotCheckedNote(example.summary), example.note);
    }
}

TEST(ScreenshotPageTexts, TheTooltipAddsOnlyTheLinesThatApply)
{
    ScreenshotItem plain = textsItem(QStringLiteral("Screenshot 2024-03-02 at 09.15.40.png"));
    // One side of zero is enough to drop the size line, although the height is known.
    plain.width = 0;
    plain.height = 1800;

    ScreenshotItem byPreview = plain;
    // Two pieces of evidence give one line: the producer outranks the recognized name.
    byPreview.evidence = {ScreenshotEvidence::recognizedScreenshotName(),
                          ScreenshotEvidence::imageProducer(QStringLiteral("Preview"))};

    ScreenshotItem everything = plain;
    everything.width = 2880;
    // The strongest evidence stands in the middle, so picking the first or the last one would
    // fail.
    everything.evidence = {ScreenshotEvidence::configuredNamePrefix(), ScreenshotEvidence::spotlightScreenCapture(),
                           ScreenshotEvidence::timestampShapedName()};
    // A second hard link brings the warning that removal may not free space.
    everything.hardLinkCount = 2;

    // Two of one rank: the smaller label wins.
    ScreenshotItem twoProducers = plain;
    // The winning label is neither first nor last in the list, so list order cannot produce it.
    twoProducers.evidence = {ScreenshotEvidence::imageProducer(QStringLiteral("Skitch")),
                             ScreenshotEvidence::imageProducer(QStringLiteral("Preview")),
                             ScreenshotEvidence::configuredCaptureLocation()};

    const QString head =
        QStringLiteral("Screenshot 2024-03-02 at 09.15.40.png\nDesktop/Screenshot 2024-03-02 at 09.15.40.png");
    const struct {
        const char* label;
        ScreenshotItem item;
        QString tooltip;
    } cases[] = {
        {"name and path only", plain, head},
        {"producer", byPreview, head + QStringLiteral("\nCreated by Preview")},
        {"every line", everything,
         head
             + QStringLiteral(
                 "\n2880×1800\nMarked as a screen capture by macOS\nLinked file: removing it may not free space")},
        {"two producers", twoProducers, head + QStringLiteral("\nCreated by Preview")},
        // The name kept by its bytes, one of them Latin-1, shows that byte as U+FFFD.
        {"a name that is not UTF-8", textsItem(pathText("Screenshot caf\xE9.png")),
         QStringLiteral("Screenshot caf\uFFFD.png\nDesktop/Screenshot caf\uFFFD.png")},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.label);
        EXPECT_EQ(screenshotTileTooltip(example.item), example.tooltip);
    }
    // No evidence gives no leading one, which is why the plain item's tooltip ends after its path.
    EXPECT_FALSE(screenshotLeadingEvidence({}).has_value());
}

TEST(ScreenshotPageTexts, TheTitleIsTheDateThenTheModificationDateThenTheName)
{
    ScreenshotItem item = textsItem(QStringLiteral("shot.png"));
    EXPECT_EQ(screenshotTileTitle(item, kEnglish), QStringLiteral("shot.png"));
    // The byte F6 is not valid UTF-8 here, so the title shows the replacement character in its
    // place.
    EXPECT_EQ(screenshotTileTitle(textsItem(pathText("sh\xF6t.png")), kEnglish), QStringLiteral("sh\uFFFDt.png"));
    EXPECT_EQ(screenshotTileAccessibilityLabel(item, kEnglish), QStringLiteral("Screenshot from shot.png"));

    item.modificationDate = localAt(2024, 1, 1, 1, 2);
    const QString modified = screenshotTileTitle(item, kEnglish);
    // Only the start is compared: the space and the AM mark after the minutes come from locale
    // data, which can differ between Qt releases.
    EXPECT_TRUE(modified.startsWith(QStringLiteral("Jan 1, 1:02"))) << modified.toStdString();

    // The modification date is still set, so this shows that the item's own date wins over it.
    item.date = localAt(2024, 3, 2, 9, 15);
    const QString title = screenshotTileTitle(item, kEnglish);
    EXPECT_TRUE(title.startsWith(QStringLiteral("Mar 2, 9:15"))) << title.toStdString();
    EXPECT_EQ(screenshotTileAccessibilityLabel(item, kEnglish), QStringLiteral("Screenshot from ") + title);

    // A day-first locale puts the day first.
    const QString british = screenshotTileTitle(item, QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_TRUE(british.startsWith(QStringLiteral("2 Mar"))) << british.toStdString();
}

} // namespace
} // namespace corvane
