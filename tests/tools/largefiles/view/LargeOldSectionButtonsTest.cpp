/*
 * Asks a per-section memo whether a section's files are all ticked and whether its button may be
 * used, and compares the pair it returns. The first value turns true when the ticks cover the
 * section's files, the second turns false while a removal is moving files. Both tests reuse one
 * memo across several calls, so the order of the calls is part of what they check.
 */
#include "tools/largefiles/view/LargeOldSectionButtons.h"

#include "tools/largefiles/LargeOldRecords.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSet>
#include <QString>

namespace corvane {
namespace {

using test::largeOldRecord;

// One memo asked step by step, as the results model asks it while lists and ticks change: an
// answer it remembered must never outlive the list or the ticks it was worked out from.
TEST(LargeOldSectionButtons, AnAnswerHoldsOnlyForTheFilesAndTicksItWasWorkedOutFrom)
{
    const QList<FileInventoryRecord> pair = {largeOldRecord(QStringLiteral("a")), largeOldRecord(QStringLiteral("b"))};
    // Appending to the copy detaches it, so pair still holds two files while grown holds three.
    QList<FileInventoryRecord> grown = pair;
    grown.append(largeOldRecord(QStringLiteral("c")));
    const QList<FileInventoryRecord> single = {largeOldRecord(QStringLiteral("a"))};
    QSet<QString> both{QStringLiteral("a"), QStringLiteral("b")};
    QSet<QString> onlyA = both;
    onlyA.remove(QStringLiteral("b"));

    struct Step {
        const char* label;
        QString group;
        const QList<FileInventoryRecord>* records;
        QSet<QString> ticks;
        bool moving;
        LargeOldSectionButton button;
    };
    // Neighbouring steps differ in few inputs, so a memo that overlooked one would repeat the
    // answer before. With grown, a and b are ticked but c is not, which turns the first value from
    // true to false.
    const QList<Step> steps = {
        {"all ticked", QStringLiteral("old"), &pair, both, false, {true, true}},
        {"a removal starts", QStringLiteral("old"), &pair, both, true, {true, false}},
        {"a removal ends", QStringLiteral("old"), &pair, both, false, {true, true}},
        {"a tick taken off in place", QStringLiteral("old"), &pair, onlyA, false, {false, true}},
        {"the list grown in place", QStringLiteral("old"), &grown, both, false, {false, true}},
        {"another list", QStringLiteral("old"), &single, onlyA, false, {true, true}},
        {"equal ticks made apart",
         QStringLiteral("old"),
         &single,
         QSet<QString>{QStringLiteral("a")},
         false,
         {true, true}},
        {"another section of the same files", QStringLiteral("recent"), &single, {}, false, {false, true}},
        {"the first section after the other", QStringLiteral("old"), &single, {}, true, {false, false}},
    };
    // Made once outside the loop; a fresh memo for each step would have nothing stale to return.
    LargeOldSectionButtons buttons;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        EXPECT_EQ(buttons.button(step.group, *step.records, step.ticks, step.moving), step.button);
    }
}

TEST(LargeOldSectionButtons, ASectionForgottenIsWorkedOutAgain)
{
    const QList<FileInventoryRecord> records = {largeOldRecord(QStringLiteral("a"))};
    const QSet<QString> ticked{QStringLiteral("a")};
    LargeOldSectionButtons buttons;
    EXPECT_EQ(buttons.button(QStringLiteral("old"), records, ticked, false), (LargeOldSectionButton{true, true}));
    EXPECT_EQ(buttons.button(QStringLiteral("recent"), records, {}, false), (LargeOldSectionButton{false, true}));
    buttons.keepOnly({QStringLiteral("recent")});
    // The same files were fully ticked at the last call for this section, so true here would be
    // the forgotten answer coming back.
    EXPECT_EQ(buttons.button(QStringLiteral("old"), records, {}, false), (LargeOldSectionButton{false, true}));
    // A section that was kept must still follow its new ticks.
    EXPECT_EQ(buttons.button(QStringLiteral("recent"), records, ticked, false), (LargeOldSectionButton{true, true}));
}

} // namespace
} // namespace corvane
