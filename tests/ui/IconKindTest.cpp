/*
 * Checks how file and folder kinds look: the tints, palettes and glyph paths they share or keep
 * apart, the kind a folder's name and path give, and the measurements an icon is drawn with at a
 * given width. The layout and classification tests are tables, where a loop runs the function
 * under test on each row and prints the row's name, path or width on failure. Nothing is shared
 * between the tests.
 */
#include "ui/FileKindLook.h"
#include "ui/LFFolderKind.h"

#include <gtest/gtest.h>

#include <limits>

using namespace corvane;

TEST(LFFileKind, SharedTintsAndGlyphs)
{
    EXPECT_EQ(fileKindTint(LFFileKind::video), fileKindTint(LFFileKind::pdf));
    EXPECT_EQ(fileKindTint(LFFileKind::unknown), fileKindTint(LFFileKind::text));
    // Document and text files have the same glyph, so the tint compared on the next line is what
    // tells them apart.
    EXPECT_EQ(fileKindGlyphPath(LFFileKind::document), fileKindGlyphPath(LFFileKind::text));
    EXPECT_NE(fileKindTint(LFFileKind::document), fileKindTint(LFFileKind::text));
    // The loop takes its kinds from allFileKinds(), so a kind listed there with no glyph fails
    // here without a new row.
    for (LFFileKind kind : allFileKinds())
        EXPECT_FALSE(fileKindGlyphPath(kind).isEmpty()) << toString(kind).toStdString();
}

TEST(LFFileKind, IconLayoutBySize)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        const char* extension;
        double width;
        FileIconLayout expected;
    };
    // Large icons use 0.045 of the width for the line: 40 gives 1.8. Small ones use 0.09 with a
    // floor of 1.3: 10 would give 0.9 and is raised. The tag sizes fit 0.16 of the width with a
    // floor of 7: 100 gives 16, while 40 would give 6.4. An empty {} is a layout left at its
    // defaults.
    const Case cases[] = {
        {"40 points is large with a tag", "pdf", 40, {true, true, 1.8, "PDF", 7}},
        {"39.9 points is small, no tag", "pdf", 39.9, {true, false, 39.9 * 0.09, "", 0}},
        {"small line width has a floor", "pdf", 10, {true, false, 1.3, "", 0}},
        {"large tag font grows", "zip", 100, {true, true, 4.5, "ZIP", 16}},
        {"tag keeps five capitals", "sparsebundle", 50, {true, true, 2.25, "SPARS", 8}},
        {"empty extension has no tag", "", 50, {true, true, 2.25, "", 0}},
        {"zero size draws nothing", "pdf", 0, {}},
        {"one point draws nothing", "pdf", 1, {}},
        {"not a number draws nothing", "pdf", nan, {}},
        {"infinite draws nothing", "pdf", inf, {}},
    };
    for (const Case& c : cases) {
        // The height follows from the width, so a zero, infinite or not-a-number width reaches the
        // function in both arguments.
        const FileIconLayout layout = fileIconLayout(QString::fromLatin1(c.extension), c.width, c.width / 0.81);
        EXPECT_EQ(layout.drawable, c.expected.drawable) << c.name;
        EXPECT_EQ(layout.large, c.expected.large) << c.name;
        // Products such as 40 * 0.045 may miss 1.8 by a rounding error, hence the tolerance.
        // EXPECT_NEAR also fails on a NaN, so the NaN row proves that none leaks into the layout.
        EXPECT_NEAR(layout.glyphLineWidth, c.expected.glyphLineWidth, 1e-9) << c.name;
        EXPECT_EQ(layout.tagText, c.expected.tagText) << c.name;
        EXPECT_NEAR(layout.tagFontSize, c.expected.tagFontSize, 1e-9) << c.name;
    }
}

TEST(LFFolderKind, ClassifiesWholeNamesAndUnixOnlyAtTheTop)
{
    struct Case {
        const char* name;
        const char* path;
        LFFolderKind kind;
    };
    // Case is ignored but the whole name must match: "My Documents" is plain. A Unix name counts
    // only when the path is that name alone, so "usr" at "a/usr" is plain, while "Code" at
    // "x/Code" is still a developer folder.
    const Case cases[] = {
        {"DOCUMENTS", "DOCUMENTS", LFFolderKind::documents},
        {"Documents", "Documents", LFFolderKind::documents},
        {"My Documents", "My Documents", LFFolderKind::plain},
        {"Document", "Document", LFFolderKind::plain},
        {"Home", "Home", LFFolderKind::users},
        {"Videos", "Videos", LFFolderKind::movies},
        {"Photos", "Photos", LFFolderKind::pictures},
        {"Projects", "Projects", LFFolderKind::developer},
        {"Code", "x/Code", LFFolderKind::developer}, // only Unix names care about the path
        {"Mobile Documents", "Library/Mobile Documents", LFFolderKind::iCloud},
        {"iCloud Drive", "iCloud Drive", LFFolderKind::iCloud},
        {"usr", "usr", LFFolderKind::unix},
        {"usr", "usr/local", LFFolderKind::plain},
        {"usr", "a/usr", LFFolderKind::plain},
        {"tmp", "tmp", LFFolderKind::unix},
        {"Volumes", "Volumes", LFFolderKind::unix},
        {"node_modules", "node_modules", LFFolderKind::plain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(folderKindFor(QString::fromLatin1(c.name), QString::fromLatin1(c.path)), c.kind)
            << c.name << " at " << c.path;
}

TEST(LFFolderKind, PalettesAndGlyphs)
{
    EXPECT_EQ(folderKindPalette(LFFolderKind::desktop), folderKindPalette(LFFolderKind::iCloud));
    EXPECT_EQ(folderKindPalette(LFFolderKind::unix), folderKindPalette(LFFolderKind::plain));
    EXPECT_NE(folderKindGlyphPath(LFFolderKind::desktop), folderKindGlyphPath(LFFolderKind::iCloud));
    // Comparing the two booleans checks both directions: a plain folder must have no glyph, and
    // any other listed kind must have one.
    for (LFFolderKind kind : allFolderKinds())
        EXPECT_EQ(folderKindGlyphPath(kind).isEmpty(), kind == LFFolderKind::plain) << toString(kind).toStdString();
}

TEST(LFFolderKind, IconLayoutBySize)
{
    struct Case {
        double width;
        FolderIconLayout expected;
    };
    // Small ends at exactly 60, where the line gets thinner: 59.9 * 0.06 is 3.594, but 60 * 0.035
    // is 2.1. At 10 the product would be 0.6, so the floor of 1.2 applies.
    const Case cases[] = {
        {59.9, {true, true, 59.9 * 0.06, 0.25}},
        {60, {true, false, 60 * 0.035, 0.5}},
        {10, {true, true, 1.2, 0.25}},
        {0, {}},
        {std::numeric_limits<double>::infinity(), {}},
    };
    for (const Case& c : cases) {
        const FolderIconLayout layout = folderIconLayout(c.width, c.width / 1.25);
        EXPECT_EQ(layout.drawable, c.expected.drawable) << c.width;
        EXPECT_EQ(layout.small, c.expected.small) << c.width;
        EXPECT_NEAR(layout.glyphLineWidth, c.expected.glyphLineWidth, 1e-9) << c.width;
        // Both 0.25 and 0.5 are exact in binary, so plain equality is enough here.
        EXPECT_EQ(layout.glyphHighlightOpacity, c.expected.glyphHighlightOpacity) << c.width;
    }
}
