/*
 * Checks that a headline's width can be narrowed so that its last line does not hold one lone
 * word, without adding lines. The tests wrap the text themselves with QTextLayout, once at the
 * widest width and once at the width `balancedLineWidth` returns, and compare the lines. Widths
 * for the lone-word cases are measured from the font in use, so they don't depend on which family
 * the system picks.
 */
#include "ui/BalancedLineWidth.h"

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

namespace {

// The lines `text` wraps into at `width`, as a text item wrapping at its words lays them out.
QStringList linesOf(const QFont& font, const QString& text, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // The width has to be set before the next line is created, as it decides where that line
    // starts. An invalid line means the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    QStringList lines;
    // A wrapped line's range takes in the space it broke at, so it is trimmed before words are
    // compared.
    for (int index = 0; index < layout.lineCount(); ++index)
        lines << text.mid(layout.lineAt(index).textStart(), layout.lineAt(index).textLength()).trimmed();
    return lines;
}

QFont headlineFont()
{
    // Sized in pixels, so the screen's resolution doesn't change the measured widths.
    QFont font;
    font.setPixelSize(16);
    return font;
}

// The width of a line that holds `text` whole and `last` left over, as the done page meets it.
qreal widthLeavingAlone(const QFont& font, const QString& text, const QString& last)
{
    // Lays the text without its last word on a line far too wide to wrap, then rounds its width up
    // and adds 2, so that this part fits but the last word does not.
    QTextLayout layout(text.left(text.size() - last.size()).trimmed(), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    return std::ceil(line.naturalTextWidth()) + 2;
}

TEST(BalancedLineWidthTest, AHeadlineThatWouldLeaveAWordAloneWrapsIntoLinesOfAboutOneLength)
{
    const QFont font = headlineFont();
    const struct {
        const char* text;
        const char* last;
    } cases[] = {
        {"Northwind Photo Viewer and Raw Converter Professional Edition and 6 related items moved to the Trash",
         "Trash"},
        {"Access couldn’t be taken away", "away"},
        {"Notes and 2 related items deleted", "deleted"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const qreal widest = widthLeavingAlone(font, text, QString::fromUtf8(c.last));
        // Confirms the starting point: at the widest width the last word does stand alone. Without
        // that, the checks below would prove nothing.
        ASSERT_EQ(linesOf(font, text, widest).last(), QString::fromUtf8(c.last)) << c.text;

        const qreal balanced = balancedLineWidth(font, text, widest);
        const QStringList lines = linesOf(font, text, balanced);
        EXPECT_LE(balanced, widest) << c.text;
        EXPECT_EQ(lines.size(), 2) << c.text;
        // A space inside the trimmed last line means it holds at least two words.
        EXPECT_TRUE(lines.last().contains(QLatin1Char(' '))) << c.text << " ends " << lines.last().toStdString();
    }
}

TEST(BalancedLineWidthTest, AHeadlineOnOneLineOrWithNoRoomKeepsTheWidthItHas)
{
    const QFont font = headlineFont();
    // Nothing to balance gives back the very width passed in: one line, no text, or no room.
    EXPECT_EQ(balancedLineWidth(font, QStringLiteral("All tidy."), 400), 400);
    EXPECT_EQ(balancedLineWidth(font, QString(), 400), 400);
    EXPECT_EQ(balancedLineWidth(font, QStringLiteral("Moved to the Trash"), 0), 0);
}

TEST(BalancedLineWidthTest, AHeadlineOfManyLinesKeepsItsCountOfLines)
{
    const QFont font = headlineFont();
    const QString text = QStringLiteral(
        "What stayed behind was left where it was because an app still held it open "
        "while the rest of its files went to the Trash one after another");
    const qreal widest = 260;
    const qsizetype lines = linesOf(font, text, widest).size();
    // The wrap depends on the system's font, so the test first makes sure it has more than two
    // lines to work with.
    ASSERT_GT(lines, 2);
    const qreal balanced = balancedLineWidth(font, text, widest);
    EXPECT_LT(balanced, widest);
    EXPECT_EQ(linesOf(font, text, balanced).size(), lines);
}

} // namespace
