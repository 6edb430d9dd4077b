/*
 * Checks how a single-colour mark is cut out of an application icon and how three named badges are
 * chosen from the installed applications. The icons are painted here with known coordinates and
 * colour distances, so size, position and alpha of the cut can be compared exactly. A mark keeps
 * its shape in the alpha channel alone, and tinting then gives it a colour. The badge tests feed
 * makeBadges from FakeInstalls, whose two callbacks supply paths and icons and whose log shows
 * when the search ends.
 */
#include "tools/aiclutter/view/AIToolMarks.h"

#include <QColor>
#include <QHash>
#include <QPainter>

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr int kSide = AIToolMarks::kRenderSide;

// A plate of one colour with a sharp glyph rectangle of another on it.
QImage plateWithGlyph(const QColor& plate, const QRect& glyph, const QColor& ink, int side = kSide)
{
    QImage icon(side, side, QImage::Format_ARGB32);
    icon.fill(plate);
    QPainter painter(&icon);
    // An empty rectangle paints nothing; the tests pass one to get a flat icon.
    painter.fillRect(glyph, ink);
    return icon;
}

// A glyph 60 × 40 at the centre of the 256 square: columns 98…157, rows 108…147.
const QRect centredGlyph(98, 108, 60, 40);
// The fainter glyph colours below differ from this in red alone, so their distance is simply the
// difference in red: 140 − 40 = 100, 120 − 40 = 80, 100 − 40 = 60.
const QColor plate(40, 40, 48);

int alphaAt(const QImage& mark, int x, int y)
{
    return qAlpha(mark.pixel(x, y));
}

TEST(AIToolMarksTest, CutsTheGlyphThatStandsOutFromThePlate)
{
    struct Row {
        const char* name;
        // The corner rectangle covers 0…39 both ways, so it ends short of the sample point at (41,
        // 41) as well as of the disc, and the icon counts as flat. The doubled icon has its glyph
        // at 196…315 by 216…295; halved, its edges fall on whole pixels and give the same cut as
        // the plain one.
        QImage icon;
        int expectedSide; // 0: no mark
        int glyphAlpha;
    };
    // Distances from the plate: 100 is all glyph, 80 part glyph, 60 too faint to frame.
    const Row rows[] = {
        {"no icon", QImage(), 0, 0},
        {"one flat colour", plateWithGlyph(plate, {}, plate), 0, 0},
        {"a glyph far from the plate", plateWithGlyph(plate, centredGlyph, QColor(140, 40, 48)), 67, 255},
        {"a glyph partly far from the plate", plateWithGlyph(plate, centredGlyph, QColor(120, 40, 48)), 67, 198},
        {"a glyph too close to the plate", plateWithGlyph(plate, centredGlyph, QColor(100, 40, 48)), 0, 0},
        {"a glyph outside the searched disc", plateWithGlyph(plate, QRect(0, 0, 40, 40), Qt::white), 0, 0},
        {"a larger icon is scaled down first",
         plateWithGlyph(plate, QRect(centredGlyph.topLeft() * 2, centredGlyph.size() * 2), QColor(140, 40, 48),
                        2 * kSide),
         67, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QImage> mark = AIToolMarks::mark(row.icon);
        if (row.expectedSide == 0) {
            EXPECT_FALSE(mark.has_value());
            continue;
        }
        ASSERT_TRUE(mark.has_value());
        // The size has to hold before pixels are read: the points below are fixed, and (66, 66) is
        // the last pixel of a 67 square.
        ASSERT_EQ(mark->size(), QSize(row.expectedSide, row.expectedSide));
        // The cut starts at (94, 94): the glyph lies at 4…63 across and 14…53 down.
        for (const QPoint inside : {QPoint(4, 14), QPoint(33, 33), QPoint(63, 53)})
            EXPECT_EQ(alphaAt(*mark, inside.x(), inside.y()), row.glyphAlpha) << inside.x() << "," << inside.y();
        // Four of these points lie one pixel beyond the left, top, right and bottom edges of the
        // glyph, so a cut shifted by a single pixel fails here or at the corners tested above.
        for (const QPoint around :
             {QPoint(0, 0), QPoint(3, 33), QPoint(33, 13), QPoint(64, 33), QPoint(33, 54), QPoint(66, 66)})
            EXPECT_EQ(alphaAt(*mark, around.x(), around.y()), 0) << around.x() << "," << around.y();
        // Only the alpha carries the glyph.
        EXPECT_EQ(qRed(mark->pixel(33, 33)), 0);
    }
}

TEST(AIToolMarksTest, TheBackgroundIsTheUpperMedianOfTheSamplePoints)
{
    // The diagonal samples lie outside the searched disc, so odd colours there change only
    // what counts as the plate: with three of eight the plate still wins; with four the
    // fifth sorted value is theirs, and the whole disc stands out from it.
    const QPoint diagonals[] = {{41, 41}, {215, 41}, {41, 215}, {215, 215}};
    for (const int odd : {3, 4}) {
        SCOPED_TRACE(odd);
        QImage icon = plateWithGlyph(plate, centredGlyph, Qt::white);
        for (int i = 0; i < odd; ++i)
            icon.setPixelColor(diagonals[i], Qt::yellow);
        const std::optional<QImage> mark = AIToolMarks::mark(icon);
        ASSERT_TRUE(mark.has_value());
        // With four odd points the frame follows the disc instead of the 60 pixel glyph, so only a
        // lower bound is checked.
        if (odd == 3)
            EXPECT_EQ(mark->size(), QSize(67, 67));
        else
            EXPECT_GT(mark->width(), 200);
    }
}

TEST(AIToolMarksTest, TintingKeepsTheMarksAlpha)
{
    // A partly transparent glyph is used on purpose: with alpha 255, a tint that painted
    // everything opaque would look right at the glyph.
    const std::optional<QImage> mark = AIToolMarks::mark(plateWithGlyph(plate, centredGlyph, QColor(120, 40, 48)));
    ASSERT_TRUE(mark.has_value());
    const QImage tinted = AIToolMarks::tinted(*mark, QColor(0x9A9AA0));
    ASSERT_EQ(tinted.size(), mark->size());
    const QColor glyph = tinted.pixelColor(33, 33);
    EXPECT_EQ(glyph.alpha(), 198);
    // Stored premultiplied: a channel may come back one off.
    EXPECT_NEAR(glyph.red(), 0x9A, 1);
    // Blue 160 at alpha 198 is stored as 160 × 198 / 255, rounded to 124, and 124 × 255 / 198
    // reads back as 159.7.
    EXPECT_NEAR(glyph.blue(), 0xA0, 1);
    EXPECT_EQ(tinted.pixelColor(0, 0).alpha(), 0);
}

// Installed applications by identifier, counting what was asked.
struct FakeInstalls {
    QHash<QString, QString> paths;
    QHash<QString, QImage> icons;
    QStringList asked;

    // The callback points back at this object, which must therefore live until makeBadges is done
    // with it.
    AIToolMarks::Locate locate()
    {
        return [this](const QString& identifier) -> std::optional<QString> {
            asked << identifier;
            if (auto found = paths.constFind(identifier); found != paths.cend())
                return *found;
            return std::nullopt;
        };
    }
    AIToolMarks::IconForPath iconForPath()
    {
        // A path without an entry gives a null image, the same as the "no icon" case of the mark
        // test, so such a badge has a name but no mark.
        return [this](const QString& path) { return icons.value(path); };
    }
};

QStringList names(const QList<AIToolMarks::Badge>& badges)
{
    QStringList list;
    for (const AIToolMarks::Badge& badge : badges)
        list << badge.name;
    return list;
}

TEST(AIToolMarksTest, BadgesComeFromTheFirstInstalledGroupsThenAI)
{
    struct Row {
        const char* name;
        // A hash keeps no order, so the order of the badges can come only from the groups
        // themselves: Windsurf is written before Cursor in one row, yet Cursor comes out first.
        QHash<QString, QString> installed;
        // Names are taken from the bundle's file name, not from its identifier, and "AI" fills the
        // list up to three.
        QStringList expected;
    };
    const Row rows[] = {
        {"nothing installed", {}, {"AI", "AI", "AI"}},
        {"only Codex", {{"com.openai.codex", "/Applications/Codex.app"}}, {"Codex", "AI", "AI"}},
        {"both of the second group: the first counts",
         {{"com.openai.codex", "/Applications/Codex.app"}, {"com.openai.chat", "/Applications/ChatGPT.app"}},
         {"ChatGPT", "AI", "AI"}},
        {"every group: the first three",
         {{"com.anthropic.claudefordesktop", "/Applications/Claude.app"},
          {"com.openai.chat", "/Applications/ChatGPT.app"},
          {"com.google.antigravity", "/Applications/Antigravity.app"},
          {"com.todesktop.230313mzl4w4u92", "/Applications/Cursor.app"},
          {"com.exafunction.windsurf", "/Applications/Windsurf.app"}},
         {"Claude", "ChatGPT", "Antigravity"}},
        {"later groups fill in",
         {{"com.exafunction.windsurf", "/Users/tester/Applications/Windsurf.app"},
          {"com.todesktop.230313mzl4w4u92", "/Applications/Tools/Cursor.app"}},
         {"Cursor", "Windsurf", "AI"}},
        {"every .app of the name goes", {{"com.openai.codex", "/Applications/Codex.app.app"}}, {"Codex", "AI", "AI"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeInstalls installs;
        installs.paths = row.installed;
        const QList<AIToolMarks::Badge> badges = AIToolMarks::makeBadges(installs.locate(), installs.iconForPath());
        EXPECT_EQ(names(badges), row.expected);
        for (const AIToolMarks::Badge& badge : badges)
            EXPECT_FALSE(badge.mark.has_value()) << "no icons were given";
    }
}

TEST(AIToolMarksTest, LookupsStopOnceThreeBadgesAreFound)
{
    FakeInstalls installs;
    installs.paths = {{"com.anthropic.claudefordesktop", "/Applications/Claude.app"},
                      {"com.openai.chat", "/Applications/ChatGPT.app"},
                      {"com.google.antigravity", "/Applications/Antigravity.app"}};
    installs.icons.insert("/Applications/ChatGPT.app", plateWithGlyph(plate, centredGlyph, Qt::white));
    // Three applications, three outcomes: Claude's icon is flat, ChatGPT's has a clear glyph and
    // Antigravity has none at all.
    installs.icons.insert("/Applications/Claude.app", plateWithGlyph(plate, {}, plate));
    const QList<AIToolMarks::Badge> badges = AIToolMarks::makeBadges(installs.locate(), installs.iconForPath());

    // Codex is not asked for because ChatGPT already answered for their group, and the groups of
    // Cursor and Windsurf are not reached once three badges exist.
    EXPECT_EQ(installs.asked,
              (QStringList{"com.anthropic.claudefordesktop", "com.openai.chat", "com.google.antigravity"}));
    ASSERT_EQ(badges.size(), 3);
    // A flat icon or none leaves the name with the drawn symbol.
    EXPECT_FALSE(badges[0].mark.has_value());
    ASSERT_TRUE(badges[1].mark.has_value());
    // The mark belongs to the middle badge: neighbours without one keep their places, so marks and
    // names stay paired.
    EXPECT_EQ(badges[1].mark->size(), QSize(67, 67));
    EXPECT_FALSE(badges[2].mark.has_value());
}

} // namespace
} // namespace corvane
