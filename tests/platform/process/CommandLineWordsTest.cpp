/*
 * Feeds command lines to splitCommandLine from one table and compares the words returned, covering
 * blanks, both kinds of quotes, backslashes and unfinished input.
 */
#include "platform/process/CommandLineWords.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct WordsCase {
    const char* line;
    QStringList words;
};

TEST(CommandLineWordsTest, SplitsAsDesktopEntriesAndUnitsQuote)
{
    // Quoted text joins what it touches, so pre"fix"ed is one word, and an empty pair of quotes
    // still makes a word. A backslash stays as written inside single quotes and at the end of the
    // line.
    const WordsCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"/usr/bin/tool --flag value", {"/usr/bin/tool", "--flag", "value"}},
        {"  spaced\t  out  ", {"spaced", "out"}},
        {R"("/Applications/My App.app/Contents/MacOS/My App" %U)",
         {"/Applications/My App.app/Contents/MacOS/My App", "%U"}},
        {"'single quoted' next", {"single quoted", "next"}},
        {R"(/path/with\ blank arg)", {"/path/with blank", "arg"}},
        {R"("a \"quote\" inside")", {R"(a "quote" inside)"}},
        {R"('no \escape')", {R"(no \escape)"}},
        {R"(pre"fix"ed)", {"prefixed"}},
        {R"("" empty)", {"", "empty"}},
        {R"("unclosed quote)", {"unclosed quote"}},
        {R"(trailing\)", {R"(trailing\)"}},
    };
    for (const WordsCase& words : cases)
        EXPECT_EQ(splitCommandLine(QString::fromUtf8(words.line)), words.words) << words.line;
}

} // namespace
