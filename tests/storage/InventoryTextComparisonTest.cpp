/*
 * Runs one table of value and pattern pairs through both ways of searching, the direct test on raw
 * text and a substring test on two prepared forms, and expects the same written answer from both.
 */
#include "storage/InventoryTextComparison.h"

#include <QString>

#include <gtest/gtest.h>

using namespace corvane;

// Searching kept forms must find exactly what the direct test finds, or a list searched through
// its forms would show other rows than the store's own search.
TEST(InventoryTextComparison, ContainsAndSearchFormsAgree)
{
    struct Case {
        const char* name;
        QString value;
        QString pattern;
        bool contains;
    };
    // Case and Unicode composition are ignored, accents are not. "e" followed by U+0301 counts as
    // the single letter "é", so "re" is not found in the decomposed "Résumé" even though its first
    // two code points are R and e. Folding maps one letter to one letter, so "ß" does not match
    // "ss".
    const Case cases[] = {
        {"letter case", QStringLiteral("Quarterly REPORT.pdf"), QStringLiteral("report"), true},
        {"absent", QStringLiteral("Quarterly REPORT.pdf"), QStringLiteral("invoice"), false},
        {"empty pattern", QStringLiteral("a"), QString(), true},
        {"space kept", QStringLiteral("clip.mov"), QStringLiteral(" clip"), false},
        {"decomposed value, composed pattern", QStringLiteral("Re\u0301sume\u0301.pdf"), QStringLiteral("RÉSUMÉ"),
         true},
        {"composed value, decomposed pattern", QStringLiteral("Résumé.pdf"), QStringLiteral("re\u0301sume\u0301"),
         true},
        {"accent counts", QStringLiteral("Résumé.pdf"), QStringLiteral("resume"), false},
        {"no half of a composed letter", QStringLiteral("Re\u0301sume\u0301.pdf"), QStringLiteral("re"), false},
        {"kelvin sign folds to k", QStringLiteral("\u212Aelvin.dat"), QStringLiteral("kelvin"), true},
        {"sharp s stays one letter", QStringLiteral("Straße.txt"), QStringLiteral("strasse"), false},
        {"letters beyond the first plane", QStringLiteral("\U00010400.txt"), QStringLiteral("\U00010428"), true},
        {"Greek final sigma", QStringLiteral("ΟΔΟΣ"), QStringLiteral("οδος"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inventoryContains(c.value, c.pattern), c.contains) << c.name;
        EXPECT_EQ(inventorySearchForm(c.value).contains(inventorySearchForm(c.pattern)), c.contains) << c.name;
    }
}
