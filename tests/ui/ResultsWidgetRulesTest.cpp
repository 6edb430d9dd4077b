/*
 * Pins the arithmetic of the breakdown bar, the splitting of a size into number and unit, and the
 * list model that feeds the bar. The layout function is tested alone with a table; the model tests
 * then expect the same 60, 20 and 20 points through the model's roles. On top of the figures, the
 * model tests watch which signals are sent and in what order.
 */
#include "support/TestConstants.h"
#include "ui/BreakdownBarLayout.h"
#include "ui/SizeFigureText.h"
#include "ui/quick/LFBreakdownModel.h"
#include "ui/quick/LFBreakdownPart.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace corvane;

namespace {

using corvane::test::GB;

TEST(BreakdownBarLayoutTest, SegmentWidthsOfTheVisibleParts)
{
    struct Case {
        const char* name;
        std::vector<qint64> bytes;
        qint64 total;
        double barWidth;
        std::vector<double> widths;
    };
    // The expected width is bytes / max(total, 1) times the usable width, and at least 3 points.
    // The usable width is the bar less 2 points between visible parts: for {5, 0, 3} in 102 points
    // it is 100, so 5 of 8 gives 62.5. Raising the single byte to 3 takes nothing from its
    // neighbour. With three parts in 3 points the two gaps need 4, so the minimum alone decides.
    const Case cases[] = {
        // Two 2-point gaps leave 100 of 104 points.
        {"the parts fill the bar", {6, 2, 2}, 10, 104, {60, 20, 20}},
        {"a total below the sum passes the trailing edge", {6, 2, 2}, 5, 104, {120, 40, 40}},
        {"a total above the sum leaves the end empty", {6, 2, 2}, 20, 104, {30, 10, 10}},
        {"parts of zero bytes take no gap", {5, 0, 3}, 8, 102, {62.5, 37.5}},
        {"a byte beside gigabytes is still 3 points",
         {1, 10 * GB},
         10 * GB + 1,
         202,
         {3, 200 * (10.0 * GB) / (10.0 * GB + 1)}},
        {"a total of zero counts as one", {6, 2, 2}, 0, 104, {600, 200, 200}},
        {"a negative total counts as one", {1}, -5, 50, {50}},
        {"no visible part", {0, -4}, 10, 104, {}},
        {"no parts", {}, 10, 104, {}},
        {"gaps wider than the bar", {1, 1, 1}, 3, 3, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        const std::vector<double> widths = BreakdownBarLayout::segmentWidths(c.bytes, c.total, c.barWidth);
        ASSERT_EQ(widths.size(), c.widths.size()) << c.name;
        for (std::size_t i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.widths[i], 1e-9) << c.name << " #" << i;
    }
    // With no part or one part there is no gap to take off.
    EXPECT_DOUBLE_EQ(BreakdownBarLayout::usableWidth(104, 0), 104);
    EXPECT_DOUBLE_EQ(BreakdownBarLayout::usableWidth(104, 1), 104);
}

TEST(SizeFigureTextTest, SplitsAtTheLastSpace)
{
    struct Case {
        const char* formatted;
        SizeFigureText figure;
    };
    // The space stays with the unit, so number and unit joined give back the whole text. The flag
    // is false when there was no space to split at, and the whole text is then the number.
    const Case cases[] = {
        {"1.23 GB", {"1.23", " GB", true}},
        {"999 bytes", {"999", " bytes", true}},
        {"1 234 MB", {"1 234", " MB", true}}, // more than one space: all but the last word is the number
        {"Zero KB", {"Zero", " KB", true}},
        {"12GB", {"12GB", "", false}},
        {"", {"", "", false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeFigureText(QString::fromUtf8(c.formatted)), c.figure) << c.formatted;
    EXPECT_EQ(sizeFigureText(qint64(1'230'000'000)), (SizeFigureText{"1.23", " GB", true}));
}

// A bar's model over three parts, checked by Qt's model tester throughout.
class BreakdownModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto [label, bytes] : {std::pair{"Ticked", 6}, std::pair{"Open", 2}, std::pair{"Your call", 2}}) {
            auto* part = new LFBreakdownPart(&model);
            part->setLabel(QString::fromLatin1(label));
            part->setBytes(bytes);
            parts.push_back(part);
            model.appendPart(part);
        }
        // 104 points less two gaps leave 100, so with a total of 10 each byte is worth 10 points.
        model.setTotal(10);
        model.setBarWidth(104);
    }

    QStringList labels() const
    {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.data(model.index(row), LFBreakdownModel::LabelRole).toString();
        return shown;
    }
    std::vector<double> widths() const
    {
        std::vector<double> shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown.push_back(model.data(model.index(row), LFBreakdownModel::SegmentWidthRole).toDouble());
        return shown;
    }

    // A failed ASSERT leaves only this helper, which keeps the loop from reading past the shorter
    // list; the calling test goes on.
    void expectWidths(const std::vector<double>& expected) const
    {
        const std::vector<double> shown = widths();
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_NEAR(shown[i], expected[i], 1e-9) << "#" << i;
    }

    LFBreakdownModel model;
    // Declared after the model, so it is destroyed before the model it points to. In fatal mode a
    // broken model rule ends the run at the signal that shows it.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    std::vector<LFBreakdownPart*> parts;
};

TEST_F(BreakdownModelTest, PartsCrossingZeroComeAndGoAsRows)
{
    EXPECT_EQ(labels(), (QStringList{"Ticked", "Open", "Your call"}));
    expectWidths({60, 20, 20});
    EXPECT_EQ(model.data(model.index(0), LFBreakdownModel::BytesTextRole).toString(), QStringLiteral("6 bytes"));

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    parts[1]->setBytes(0);
    ASSERT_EQ(removed.size(), 1);
    // Argument 1 of the signal is the first row removed, after the parent index.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(labels(), (QStringList{"Ticked", "Your call"}));
    // One gap left: 102 points for 8 of 10 bytes' worth.
    expectWidths({61.2, 20.4});

    // The part returns between its old neighbours and not at the end, because rows follow the
    // order in which the parts were appended.
    parts[1]->setBytes(4);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(labels(), (QStringList{"Ticked", "Open", "Your call"}));
    // A reset would make a view rebuild all its rows; parts must come and go by single insertions
    // and removals.
    EXPECT_EQ(resets.size(), 0);

    // Every part gone, then the first back: an empty model, then one row.
    for (LFBreakdownPart* part : parts)
        part->setBytes(0);
    EXPECT_EQ(model.rowCount(), 0);
    parts[0]->setBytes(10);
    EXPECT_EQ(labels(), QStringList{"Ticked"});
    expectWidths({104});
}

TEST_F(BreakdownModelTest, OnlyChangedFiguresAreMarkedForTheSpring)
{
    // A change of bytes or total counts as moved figures, while a change of the bar's width clears
    // the mark, even straight after one that set it.
    parts[0]->setBytes(7);
    EXPECT_TRUE(model.figuresMoved());
    model.setBarWidth(204);
    EXPECT_FALSE(model.figuresMoved());
    model.setTotal(20);
    EXPECT_TRUE(model.figuresMoved());

    // The mark is set before the rows announce their new widths.
    bool markedFirst = false;
    // The mark is still true from setTotal when this is connected. Were it cleared only after
    // dataChanged, the handler would see the old value and leave markedFirst false.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model, [&] { markedFirst = !model.figuresMoved(); });
    model.setBarWidth(300);
    EXPECT_TRUE(markedFirst);
}

TEST_F(BreakdownModelTest, APartThatGoesAwayLeavesTheOthers)
{
    // Deleted without telling the model first: the model has to notice and drop the row. parts[0]
    // dangles from here on.
    delete parts[0];
    EXPECT_EQ(labels(), (QStringList{"Open", "Your call"}));
    EXPECT_EQ(model.partCount(), 2);
}

} // namespace
