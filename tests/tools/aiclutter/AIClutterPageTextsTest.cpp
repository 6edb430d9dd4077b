/*
 * Checks the texts and small calculations shown on the AI clutter page, from the scanning line and
 * the found summary to the removal dialog and the receipt. Each test feeds values to free
 * functions, mostly from a local table, and compares the wording exactly. The texts contain
 * formatted sizes and numbers, so the fixture fixes the default locale while a test runs. No scan
 * or removal takes place; receipts are filled in by hand.
 */
#include "tools/aiclutter/AIClutterPageTexts.h"

#include "tools/aiclutter/AIClutterReceipt.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A decimal megabyte, matching the size texts, in which 1,200,000 bytes read "1.2 MB".
constexpr qint64 MB = 1'000'000;

// Runs each test under US English. The default locale belongs to the whole process, so it has to
// be put back afterwards or later tests would inherit it.
class AIClutterPageTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A default-constructed QLocale is a copy of the current default, so it must be taken
        // before setDefault replaces that default.
        saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(saved); }

    QLocale saved;
};

TEST_F(AIClutterPageTextsTest, SizesBelowOneByteReadZeroKilobytes)
{
    // Zero and negative sizes share one text. A single byte takes the singular, and units go up in
    // steps of 1000, not 1024.
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {{-5, "Zero KB"}, {0, "Zero KB"}, {1, "1 byte"}, {1'200'000, "1.2 MB"}, {1'200'000'000, "1.2 GB"}};
    for (const auto& test : cases)
        EXPECT_EQ(aiClutterSizeText(test.bytes), QString::fromUtf8(test.text)) << test.bytes;
}

TEST_F(AIClutterPageTextsTest, TheDeskSummarisesWhatWasFoundAndTicked)
{
    // The second row has the singular "tool" and nothing ticked, so it gets no note. The third
    // shows the group separator in "1,200" and that one ticked byte is enough for a note.
    const struct {
        qsizetype tools;
        qint64 rebuilds;
        qint64 ticked;
        const char* caption;
        const char* note; // null: none
    } cases[] = {
        {3, 4'200'000, 1'200'000, "in 3 AI tools \u00B7 4.2 MB of it rebuilds itself", "1.2 MB in one click"},
        {1, 0, 0, "in 1 AI tool \u00B7 Zero KB of it rebuilds itself", nullptr},
        {1'200, 2 * MB, 1, "in 1,200 AI tools \u00B7 2 MB of it rebuilds itself", "1 byte in one click"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(foundCaption(test.tools, test.rebuilds), QString::fromUtf8(test.caption));
        const std::optional<QString> note = foundNote(test.ticked);
        // No note is expected as an empty optional, which is not the same as a note with empty
        // text.
        if (test.note)
            EXPECT_EQ(note, QString::fromUtf8(test.note));
        else
            EXPECT_FALSE(note.has_value()) << note->toStdString();
    }
}

TEST_F(AIClutterPageTextsTest, TheBreakdownNeverGoesBelowZero)
{
    // The parts are ticked, held open and left over. Ticked is selected + quitTicked, held open is
    // heldOpen - quitTicked, and the rest is the total minus both, the last two stopping at zero.
    // In the second row 1.2 MB + 3 MB = 4.2 MB are ticked, 0 stay held and 50 MB are left. In the
    // fourth, 10 - 6 - 7 would be -3 and becomes 0.
    const struct {
        const char* label;
        qint64 total, selected, quitTicked, heldOpen;
        AIClutterBreakdown parts;
    } cases[] = {
        {"logs ticked, cache open, model undecided", 54'200'000, 1'200'000, 0, 3 * MB, {1'200'000, 3 * MB, 50 * MB}},
        {"the open cache ticked to quit", 54'200'000, 1'200'000, 3 * MB, 3 * MB, {4'200'000, 0, 50 * MB}},
        {"quit ticks beyond what is held", 10, 0, 8, 5, {8, 0, 2}},
        {"ticked and open beyond the total", 10, 6, 0, 7, {6, 7, 0}},
        {"nothing", 0, 0, 0, 0, {0, 0, 0}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(aiClutterBreakdown(test.total, test.selected, test.quitTicked, test.heldOpen), test.parts)
            << test.label;
}

TEST_F(AIClutterPageTextsTest, CountsTakeTheirPluralUnlessOne)
{
    // Zero takes the plural. With no items the button drops the size, although the loop hands it
    // the same 4.2 MB in each row.
    const struct {
        qsizetype count;
        const char* selection;
        const char* clean; // with 4.2 MB ticked
        const char* title;
        const char* detail;
    } cases[] = {
        {0, " selected \u00B7 0 items", "Clean", "Remove 0 items?", "From 0 AI tools"},
        {1, " selected \u00B7 1 item", "Clean 4.2 MB", "Remove 1 item?", "From 1 AI tool"},
        {2, " selected \u00B7 2 items", "Clean 4.2 MB", "Remove 2 items?", "From 2 AI tools"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(selectionCountText(test.count), QString::fromUtf8(test.selection));
        EXPECT_EQ(cleanButtonTitle(test.count, 4'200'000), QString::fromUtf8(test.clean));
        EXPECT_EQ(removeDialogTitle(test.count), QString::fromUtf8(test.title));
        EXPECT_EQ(removeDialogDetail(test.count), QString::fromUtf8(test.detail));
    }
}

TEST_F(AIClutterPageTextsTest, TheReceiptSaysWhereTheSpaceWentAndWhatStayed)
{
    // The parts come in a fixed order: where the space went, how many were already gone, how many
    // failed. Rows that leave out removed and gone still expect the sentence about space; it
    // disappears in the last two rows, where nothing was removed and something was found gone.
    const struct {
        LFRemovalMethod method;
        int failed;
        const char* detail;
        // These defaults let the short rows above state just the method, the failures and the
        // text.
        int removed = 0;
        QSet<QString> gone = {};
    } cases[] = {
        {LFRemovalMethod::deletePermanently, 0, "freed and available right away"},
        {LFRemovalMethod::deletePermanently, 1,
         "freed and available right away \u00B7 1 item couldn\u2019t be removed"},
        {LFRemovalMethod::moveToTrash, 2,
         "moved to the Trash \u00B7 empty it to free the space \u00B7 2 items couldn\u2019t be removed"},
        // Those found already gone are told apart; with nothing removed, no space went anywhere.
        {LFRemovalMethod::moveToTrash,
         0,
         "moved to the Trash \u00B7 empty it to free the space \u00B7 1 already gone",
         1,
         {QStringLiteral("a")}},
        {LFRemovalMethod::deletePermanently,
         1,
         "freed and available right away \u00B7 2 already gone \u00B7 1 item couldn\u2019t be removed",
         3,
         {QStringLiteral("a"), QStringLiteral("b")}},
        {LFRemovalMethod::deletePermanently, 0, "1 already gone", 0, {QStringLiteral("a")}},
        {LFRemovalMethod::moveToTrash,
         1,
         "1 already gone \u00B7 1 item couldn\u2019t be removed",
         0,
         {QStringLiteral("a")}},
    };
    for (const auto& test : cases) {
        AIClutterReceipt receipt;
        receipt.method = test.method;
        receipt.failedCount = test.failed;
        receipt.removedCount = test.removed;
        receipt.goneIdentifiers = test.gone;
        EXPECT_EQ(receiptDetail(receipt), QString::fromUtf8(test.detail));
    }
}

TEST_F(AIClutterPageTextsTest, HeldItemsOfToolsWithoutAnApplicationSayHowToUnlockThem)
{
    // The two tools that get a note are those whose bundle identifier list is empty in the model
    // tests. For the other two there is an application, and no note is given.
    const struct {
        AITool tool;
        const char* note; // null: none
    } cases[] = {
        {AITool::claudeCode, "Quit Claude Code, then it unlocks here"},
        {AITool::huggingFace, "Quit Hugging Face, then it unlocks here"},
        {AITool::windsurf, nullptr},
        {AITool::ollama, nullptr},
    };
    for (const auto& test : cases) {
        const std::optional<QString> note = heldItemNote(test.tool);
        if (test.note)
            EXPECT_EQ(note, QString::fromUtf8(test.note));
        else
            EXPECT_FALSE(note.has_value()) << toString(test.tool).toStdString();
    }
}

TEST_F(AIClutterPageTextsTest, TheFocusedKindFallsBackToTheFirstPresentOne)
{
    using Kinds = QList<AIClutterKind>;
    // The choice is kept as long as its kind is present; otherwise the first present kind is
    // shown. With nothing present the answer is empty, even though a kind is still chosen.
    const struct {
        const char* label;
        Kinds present;
        std::optional<AIClutterKind> focused;
        std::optional<AIClutterKind> shown;
    } cases[] = {
        {"none chosen", {AIClutterKind::logs, AIClutterKind::models}, std::nullopt, AIClutterKind::logs},
        {"chosen and present",
         {AIClutterKind::logs, AIClutterKind::models},
         AIClutterKind::models,
         AIClutterKind::models},
        {"chosen and gone", {AIClutterKind::logs, AIClutterKind::models}, AIClutterKind::caches, AIClutterKind::logs},
        {"nothing present", {}, AIClutterKind::caches, std::nullopt},
    };
    for (const auto& test : cases)
        EXPECT_EQ(resolvedFocusedKind(test.present, test.focused), test.shown) << test.label;
}

TEST_F(AIClutterPageTextsTest, TheScanningLineNamesTheToolBeingRead)
{
    // Before a tool is named the line stays general; afterwards it carries the display name as
    // given.
    EXPECT_EQ(scanningLocation(QString()), QStringLiteral("Looking for AI tools\u2026"));
    EXPECT_EQ(scanningLocation(QStringLiteral("Cursor")), QStringLiteral("Looking inside Cursor"));
    EXPECT_EQ(kindTickedSecondary(1'200'000'000), QStringLiteral("of 1.2 GB ticked"));
}

} // namespace
} // namespace corvane
