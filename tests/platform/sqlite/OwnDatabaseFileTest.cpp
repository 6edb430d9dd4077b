#include "platform/sqlite/OwnDatabaseFile.h"

#include "platform/sqlite/DatabaseError.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace corvane;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// When the damaged entry cannot be moved, or opening fails in a way that is not damage, or the
// new database fails as well, the caller hears why and nothing more is moved or opened.
TEST(OwnDatabaseFile, AnOpeningThatCannotGoOnLeavesTheEntryAsItWas)
{
    const struct {
        const char* name;
        QByteArray bytes; // at the database's name
        bool moveFails;
        // What each opening throws; an opening past the list succeeds.
        std::vector<DatabaseResultCode> failures;
        int expectedOpenings;
        int expectedMoves;
        QString expectedText; // in the description of what reaches the caller
    } cases[] = {
        {"a file that is no database and cannot be moved aside",
         "not a database at all",
         true,
         {},
         0,
         1,
         QStringLiteral("it is left as it is and not used")},
        {"a damaged database that cannot be moved aside",
         "SQLite format 3",
         true,
         {DatabaseResultCode::corrupt},
         1,
         1,
         QStringLiteral("could not be moved aside")},
        {"a failure that is not damage",
         "SQLite format 3",
         false,
         {DatabaseResultCode::busy},
         1,
         0,
         QStringLiteral("SQLite code 5")},
        {"the new database is damaged too",
         "SQLite format 3",
         false,
         {DatabaseResultCode::corrupt, DatabaseResultCode::notADatabase},
         2,
         1,
         QStringLiteral("SQLite code 26")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory dir;
        const QString path = dir.writeFile(QStringLiteral("Own.sqlite"), c.bytes + QByteArray(1, '\0'));
        int moves = 0;
        OwnDatabaseFile file{path, QStringLiteral("The test database"), nullptr,
                             [&](const QString& entry, const QStringList& suffixes, QString* problem) {
                                 ++moves;
                                 if (c.moveFails) {
                                     *problem = entry + QStringLiteral(" could not be moved aside: Read-only");
                                     return std::optional<QString>();
                                 }
                                 // Moves it as the application would, so the next opening finds the name free.
                                 const QString aside = entry + QStringLiteral(".corrupt-test");
                                 EXPECT_TRUE(suffixes.contains(QStringLiteral("-wal")));
                                 EXPECT_TRUE(QFile::rename(entry, aside));
                                 return std::optional<QString>(aside);
                             }};
        const QByteArray before = contents(path);
        int openings = 0;

        try {
            openOwnDatabase(file, [&] {
                const int opening = openings++;
                if (opening < int(c.failures.size()))
                    throw DatabaseError(QStringLiteral("Opening"), QStringLiteral("failed"), int(c.failures[opening]));
            });
            ADD_FAILURE() << "the opening succeeded";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.description().contains(c.expectedText)) << error.description().toStdString();
        }

        EXPECT_EQ(openings, c.expectedOpenings);
        EXPECT_EQ(moves, c.expectedMoves);
        if (c.expectedMoves == 0 || c.moveFails) {
            EXPECT_EQ(contents(path), before);
        }
    }
}

} // namespace
