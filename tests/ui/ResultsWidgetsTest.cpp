/*
 * Loads the "results" gallery page and checks its widgets as they are laid out and drawn. Tests
 * find items by object name, send clicks at scene positions, and compare geometry, colours and
 * texts. The effect of a click is read from counters kept as properties of the window, so a widget
 * is judged by the requests it sends out. Where a property cannot show the result, the tests look
 * at the glyphs chosen or at the pixels of a grabbed window.
 */
#include "ToolPageGalleryFixture.h"
#include "ui/ColorTokens.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>

using namespace corvane;

namespace {

class ResultsWidgetsTest : public test::ToolPageGalleryTest {
protected:
    void SetUp() override
    {
        ToolPageGalleryTest::SetUp();
        load("results");
    }

    QList<QQuickItem*> all(QQuickItem* from, const char* name) const
    {
        return test::findVisualItems(from, QString::fromLatin1(name));
    }
    QColor colorOf(QQuickItem* of) const { return of->property("color").value<QColor>(); }

    // The glyphs a text is drawn with in its font.
    static QList<quint32> glyphsOf(const QString& text, const QFont& font)
    {
        // A layout has no glyph runs until a line has been created between beginLayout and
        // endLayout. Glyph indexes belong to a font, so two results compare only when the same
        // face drew them.
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QList<quint32> glyphs;
        for (const QGlyphRun& run : layout.glyphRuns())
            glyphs << run.glyphIndexes();
        return glyphs;
    }
};

TEST_F(ResultsWidgetsTest, AClickOnARowAsksForFocusOnceAndLeavesFocusToThePage)
{
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* row = item("rowPlain");
    ASSERT_NE(row, nullptr);
    QQuickItem* fill = inside(row, "rowFocusFill");
    EXPECT_DOUBLE_EQ(fill->opacity(), 0);

    // The empty middle of the row counts, as do its texts.
    const QRectF area = sceneRect(row);
    const QRectF size = sceneRect(inside(row, "rowSize"));
    // 15 points to the left of the size, at half the row's height, lies in the gap between the
    // texts.
    clickAt({size.left() - 15, area.center().y()});
    EXPECT_EQ(window->property("focusRequests").toInt(), 1);
    click(inside(row, "rowTitle"));
    EXPECT_EQ(window->property("focusRequests").toInt(), 2);
    // The page did not move its focus, so neither does the row.
    EXPECT_FALSE(row->property("isFocused").toBool());
    EXPECT_DOUBLE_EQ(fill->opacity(), 0);

    // The control keeps its own clicks.
    click(inside(row, "tickControl"));
    // The tick has its own counter. The focus counter staying at 2 shows that the click did not
    // reach the row underneath as well.
    EXPECT_EQ(window->property("ticks").toInt(), 1);
    EXPECT_EQ(window->property("focusRequests").toInt(), 2);

    // The focused row lies on its rounded fill; each row carries its rule on top.
    QQuickItem* focused = item("rowFocused");
    QQuickItem* focusedFill = inside(focused, "rowFocusFill");
    EXPECT_DOUBLE_EQ(focusedFill->opacity(), 1);
    EXPECT_EQ(colorOf(focusedFill), QColor(0xF3, 0xF3, 0xF0));
    EXPECT_DOUBLE_EQ(focusedFill->property("radius").toReal(), 13);
    QQuickItem* rule = inside(focused, "rowRule");
    EXPECT_DOUBLE_EQ(sceneRect(rule).top(), sceneRect(focused).top());
    EXPECT_DOUBLE_EQ(rule->width(), focused->width());
    EXPECT_DOUBLE_EQ(rule->height(), 1);
}

TEST_F(ResultsWidgetsTest, LongRowTextsAreCutButTheSizeNever)
{
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* row = item("rowLong");
    for (const char* name : {"rowTitle", "rowSubtitle"})
        EXPECT_TRUE(inside(row, name)->property("truncated").toBool()) << name;
    QQuickItem* size = inside(row, "rowSize");
    EXPECT_EQ(text(size), QStringLiteral("12.34 GB"));
    // Equal to its implicit width, the size has all the room its text wants; a squeezed text would
    // be narrower.
    EXPECT_DOUBLE_EQ(size->width(), size->implicitWidth());
    EXPECT_GE(sceneRect(size).left() - sceneRect(inside(row, "rowTitle")).right(), 8);
    EXPECT_DOUBLE_EQ(sceneRect(row).right() - sceneRect(size).right(), 12);
}

TEST_F(ResultsWidgetsTest, AHeadingIsDrawnInCapitalsWhateverTheCase)
{
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* caption = inside(item("heading"), "headingCaption");
    ASSERT_NE(caption, nullptr);
    // The text property keeps the case it was given; the capitals come from the font's
    // capitalization setting, which is why the glyphs have to be compared.
    EXPECT_EQ(text(caption), QStringLiteral("old Caches"));
    const QFont font = caption->property("font").value<QFont>();
    QFont plain = font;
    // The same font without its capitalization, so that text already written in capitals gives the
    // reference glyphs.
    plain.setCapitalization(QFont::MixedCase);
    EXPECT_EQ(glyphsOf(text(caption), font), glyphsOf(QStringLiteral("OLD CACHES"), plain));
    // Guards the line above: without capitalization the two texts differ, so their equality there
    // comes from the font setting.
    EXPECT_NE(glyphsOf(text(caption), plain), glyphsOf(QStringLiteral("OLD CACHES"), plain));
    // 12 points in, 12 down.
    EXPECT_DOUBLE_EQ(sceneRect(caption).left() - sceneRect(item("heading")).left(), 12);
    EXPECT_DOUBLE_EQ(sceneRect(caption).top() - sceneRect(item("heading")).top(), 12);
}

TEST_F(ResultsWidgetsTest, ADisabledActionBarIsDrawnAtFortyPercentAndIgnoresClicks)
{
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* bar;
        double opacity;
        const char* counter;
        int clicks;
    };
    // Each bar reports to its own counter, so a click that got through on the disabled bar could
    // not hide behind the enabled one.
    const Case cases[] = {{"actionBar", 1, "actions", 1}, {"actionBarDisabled", 0.4, "disabledActions", 0}};
    for (const Case& c : cases) {
        QQuickItem* button = inside(item(c.bar), "actionBarButton");
        ASSERT_NE(button, nullptr) << c.bar;
        EXPECT_DOUBLE_EQ(button->opacity(), c.opacity) << c.bar;
        click(button);
        EXPECT_EQ(window->property(c.counter).toInt(), c.clicks) << c.bar;
    }
}

TEST_F(ResultsWidgetsTest, DetailExplanationShowsUpToFourLines)
{
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* explanation = item("detailExplanation");
    // The two checks belong together: four lines alone could be a text that just fits, and
    // truncated alone could be a cut at fewer lines.
    EXPECT_EQ(explanation->property("lineCount").toInt(), 4);
    EXPECT_TRUE(explanation->property("truncated").toBool());
    EXPECT_EQ(text(item("detailPrimary")), QStringLiteral("1.2 GB"));
}

TEST_F(ResultsWidgetsTest, BreakdownBarsFollowTheirTable)
{
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* bar;
        std::vector<double> widths;
        std::vector<double> lefts;
        int legendItems;
    };
    // Each left edge is the previous one plus that segment's width and the gap: 0 + 60 + 2 = 62,
    // then 62 + 20 + 2 = 84. With the total too small, 0 + 120 + 2 = 122 and 122 + 40 + 2 = 164,
    // both beyond the 104 points of the bar.
    const Case cases[] = {
        // Two 2-point gaps; the part of zero bytes is neither drawn nor listed.
        {"breakdownFull", {60, 20, 20}, {0, 62, 84}, 3},
        {"breakdownOver", {120, 40, 40}, {0, 122, 164}, 3},
        {"breakdownEmpty", {}, {}, 0},
    };
    for (const Case& c : cases) {
        QQuickItem* breakdown = item(c.bar);
        ASSERT_NE(breakdown, nullptr) << c.bar;
        QQuickItem* bar = inside(breakdown, "breakdownBar");
        EXPECT_DOUBLE_EQ(bar->height(), 10) << c.bar;
        EXPECT_TRUE(bar->clip()) << c.bar;
        const QList<QQuickItem*> segments = all(breakdown, "breakdownSegment");
        // Has to stop the test on a mismatch, because the loop below indexes the expected lists by
        // segment.
        ASSERT_EQ(std::size_t(segments.size()), c.widths.size()) << c.bar;
        for (qsizetype i = 0; i < segments.size(); ++i) {
            EXPECT_DOUBLE_EQ(segments[i]->width(), c.widths[std::size_t(i)]) << c.bar << " #" << i;
            EXPECT_DOUBLE_EQ(sceneRect(segments[i]).left() - sceneRect(bar).left(), c.lefts[std::size_t(i)])
                << c.bar << " #" << i;
        }
        EXPECT_EQ(all(breakdown, "breakdownLegendItem").size(), c.legendItems) << c.bar;
    }
    EXPECT_DOUBLE_EQ(inside(item("breakdownEmpty"), "breakdownLegend")->implicitWidth(), 0);

    // Past the trailing edge nothing is drawn: the bar of a too small total is cut there.
    QQuickItem* over = inside(item("breakdownOver"), "breakdownBar");
    // Item geometry does not show clipping: the first segment still reports 120 points in a bar of
    // 104. Only the drawn pixels tell, so one is taken 4 points inside the edge, in the segment's
    // colour, and one 2 points beyond it, where the segment would go on if it were not cut.
    const QImage image = window->grabWindow();
    const QRectF edge = sceneRect(over);
    const QColor ticked = theme.resolve(colorToken(ColorToken::lfBreakdownTicked));
    EXPECT_EQ(image.pixelColor(int(edge.right()) - 4, int(edge.center().y())).rgb(), ticked.rgb());
    EXPECT_EQ(image.pixelColor(int(edge.right()) + 2, int(edge.center().y())).rgb(),
              theme.resolve(colorToken(ColorToken::lfWindow)).rgb());

    // The legend lists each shown part with its size.
    QQuickItem* full = item("breakdownFull");
    EXPECT_EQ(text(all(full, "legendLabel").first()), QStringLiteral("Ticked"));
    EXPECT_EQ(text(all(full, "legendBytes").first()), QStringLiteral("6 bytes"));
    // A byte beside gigabytes is still 3 points wide.
    EXPECT_DOUBLE_EQ(all(item("breakdownWide"), "breakdownSegment").at(1)->width(), 3);
}

TEST_F(ResultsWidgetsTest, AnAppThatIsGoneShowsTheGreenOfWhatRebuildsItself)
{
    ASSERT_FALSE(HasFatalFailure());
    const auto dot = [this](const char* label) { return colorOf(inside(item(label), "safetyDot")); };
    const auto words = [this](const char* label) { return text(inside(item(label), "safetyText")); };
    EXPECT_EQ(words("safetyGone"), QStringLiteral("App is gone"));
    EXPECT_EQ(words("safetyRebuilds"), QStringLiteral("Rebuilds itself"));
    EXPECT_EQ(words("safetyLookFirst"), QStringLiteral("Look first"));
    EXPECT_EQ(words("safetyLookOnly"), QStringLiteral("Look only"));
    // Ties the two dots to each other first, then to a fixed green, so a change of only one of
    // them and a change of both are each caught.
    EXPECT_EQ(dot("safetyGone"), dot("safetyRebuilds"));
    EXPECT_EQ(dot("safetyGone"), QColor(0x1F, 0x92, 0x57));
    EXPECT_EQ(dot("safetyLookFirst"), QColor(0xD4, 0x5F, 0x10));
    EXPECT_EQ(dot("safetyLookOnly"), QColor(0x9A, 0x9A, 0xA0));
}

TEST_F(ResultsWidgetsTest, TheSizeFigureDrawsInTheCallersColour)
{
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* figure = item("figureTinted");
    QQuickItem* number = inside(figure, "sizeFigureNumber");
    QQuickItem* unit = inside(figure, "sizeFigureUnit");
    EXPECT_EQ(text(number), QStringLiteral("1.23"));
    EXPECT_EQ(text(unit), QStringLiteral(" GB"));
    // Two colours in turn, because a part with a fixed colour could match one of them but not
    // both.
    for (const QColor& colour : {QColor(0x34, 0x70, 0xE4), QColor(0xC2, 0x40, 0x2B)}) {
        figure->setProperty("color", colour);
        EXPECT_EQ(colorOf(number), colour);
        EXPECT_EQ(colorOf(unit), colour);
    }
    const QFont numberFont = number->property("font").value<QFont>();
    EXPECT_EQ(numberFont.pixelSize(), 44);
    // Fonts keep spacing in 64ths of a pixel.
    EXPECT_NEAR(numberFont.letterSpacing(), -1.6, 1.0 / 64);
    EXPECT_EQ(unit->property("font").value<QFont>().pixelSize(), 40);
    // The two parts share a baseline.
    EXPECT_DOUBLE_EQ(number->y() + number->baselineOffset(), unit->y() + unit->baselineOffset());
}

TEST_F(ResultsWidgetsTest, FoundWithoutANoteShowsNoneAndKeepsItsSize)
{
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* plain = item("foundPlain");
    QQuickItem* noted = item("foundNoted");
    EXPECT_EQ(inside(plain, "foundStickyNote"), nullptr);
    ASSERT_NE(inside(noted, "foundStickyNote"), nullptr);
    // The note hangs over the widget without counting in its implicit size, so a page's layout
    // does not shift when a note is there.
    EXPECT_DOUBLE_EQ(plain->implicitWidth(), noted->implicitWidth());
    EXPECT_DOUBLE_EQ(plain->implicitHeight(), noted->implicitHeight());
    EXPECT_EQ(text(inside(plain, "foundWord")), QStringLiteral("Found"));
    // The note reaches past the widget's top-trailing corner, its clip no higher than the 20
    // points a page leaves under its header.
    const QRectF note = sceneRect(inside(noted, "foundNote"));
    // Scene y grows downwards, so the negative limits below mean above the widget's top edge,
    // while this positive one means past its right edge.
    EXPECT_DOUBLE_EQ(note.right() - sceneRect(noted).right(), 146);
    const QRectF clip = sceneRect(inside(noted, "paperclip"));
    EXPECT_GE(clip.top() - sceneRect(noted).top(), -20);
    EXPECT_LE(note.top() - sceneRect(noted).top(), 0);
    // With room enough it rises the full 22 points.
    noted->setProperty("noteHeadroom", 60);
    EXPECT_DOUBLE_EQ(sceneRect(inside(noted, "foundNote")).top() - sceneRect(noted).top(), -22);
    // Siblings default to a z of 0, so at 1 the overhanging note is drawn over those that come
    // later.
    EXPECT_DOUBLE_EQ(noted->z(), 1);
}

} // namespace
