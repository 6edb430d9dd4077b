#include "ui/LastWordsTogether.h"

#include <QString>

#include <gtest/gtest.h>

using namespace corvane;

TEST(LastWordsTogether, JoinsAShortLastWordToTheOneBeforeIt)
{
    // A join needs at least three words in the last paragraph, and a separator is not counted as
    // one: "Again · Done" has two words and stays as it is, while "Ran again just now · Done" has
    // both spaces around its dot replaced. After the line break in "It quit but\nreopened" only
    // one word is left, so nothing joins.
    const struct {
        const char* what;
        QString text;
        QString expected;
    } cases[] = {
        {"a reason ending in a number", QStringLiteral("update-desktop-database stopped with status 1."),
         QStringLiteral("update-desktop-database stopped with status\u00a01.")},
        {"three words", QStringLiteral("It wasn\u2019t running"), QStringLiteral("It wasn\u2019t\u00a0running")},
        {"a separator goes with the last word", QStringLiteral("Ran again just now \u00b7 Done"),
         QStringLiteral("Ran again just now\u00a0\u00b7\u00a0Done")},
        {"a separator and one word before it keep their break", QStringLiteral("Again \u00b7 Done"),
         QStringLiteral("Again \u00b7 Done")},
        {"two words may still wrap", QStringLiteral("Not run"), QStringLiteral("Not run")},
        {"one word", QStringLiteral("Restarting\u2026"), QStringLiteral("Restarting\u2026")},
        {"empty", QString(), QString()},
        {"a long last word fills its line", QStringLiteral("Could not reach org.freedesktop.systemd1"),
         QStringLiteral("Could not reach org.freedesktop.systemd1")},
        {"white space at the end stays", QStringLiteral("Finder was busy \n"),
         QStringLiteral("Finder was\u00a0busy \n")},
        {"only the last paragraph counts", QStringLiteral("It quit but\nreopened"),
         QStringLiteral("It quit but\nreopened")},
        {"a space that is there already", QStringLiteral("Freed 3\u00a0MB of cache"),
         QStringLiteral("Freed 3\u00a0MB of\u00a0cache")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lastWordsTogether(c.text), c.expected);
    }
}
