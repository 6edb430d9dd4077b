/*
 * Checks the sentence shown while a removal runs, and which progress object receives a removal's
 * report. The first test turns counts into lines through a watch. The second nests two watched
 * scopes on a worker thread and reads both counts after that thread is joined.
 */
#include "tools/lifecycle/RemovalProgressWatch.h"

#include "cleanup/removal/RemovalProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace corvane {
namespace {

TEST(RemovalProgressWatchTest, TheLineCountsInTheToolsOwnNounWithGroupedFigures)
{
    struct Case {
        QString singular;
        QString plural;
        RemovalProgress::Count count;
        QString line;
    };
    // The noun follows the total, not the number done: 0 of 1 gives "copy", while 2 of 2 gives
    // "files".
    const Case cases[] = {
        {QStringLiteral("copy"),
         QStringLiteral("copies"),
         {1204, 31497},
         QStringLiteral("Removing 1,204 of 31,497 copies\u2026")},
        {QStringLiteral("copy"), QStringLiteral("copies"), {0, 1}, QStringLiteral("Removing 0 of 1 copy\u2026")},
        {QStringLiteral("file"), QStringLiteral("files"), {2, 2}, QStringLiteral("Removing 2 of 2 files\u2026")},
        // Nothing was handed to the remover yet: the tool's own line stays.
        {QStringLiteral("photo"), QStringLiteral("photos"), {0, 0}, QString()},
    };
    for (const Case& row : cases) {
        const RemovalProgressWatch watch(row.singular, row.plural, {});
        EXPECT_EQ(watch.lineFor(row.count), row.line) << row.line.toStdString();
    }
}

TEST(RemovalProgressWatchTest, ARemovalReportsOnlyToTheProgressWatchedOnItsOwnThread)
{
    auto watched = std::make_shared<RemovalProgress>();
    auto other = std::make_shared<RemovalProgress>();
    std::thread([&] {
        const RemovalProgress::Watched outer(other);
        {
            // The innermost scope takes the reports made inside it.
            const RemovalProgress::Watched inner(watched);
            RemovalProgress::report({3, 7});
        }
        // With the inner scope ended, the outer one is watched again, so {1, 2} lands in other and
        // watched keeps {3, 7}.
        RemovalProgress::report({1, 2});
    }).join();
    // This thread watches nothing: its report goes nowhere.
    RemovalProgress::report({5, 5});
    EXPECT_EQ(watched->count(), (RemovalProgress::Count{3, 7}));
    EXPECT_EQ(other->count(), (RemovalProgress::Count{1, 2}));
}

} // namespace
} // namespace corvane
