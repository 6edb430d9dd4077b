/*
 * Checks how DatabaseQueue opens a connection and what its three ways of access promise. write()
 * runs a closure in a transaction that commits on return and rolls back on an exception, read()
 * refuses changes, and writeWithoutTransaction() is for statements that SQLite forbids inside one.
 * Most tests open a queue, let a closure succeed or fail, and then count rows through the same
 * queue, which also shows that it is still usable. The others cover damaged files, configuration,
 * limits and locking.
 */
#include "DatabaseTestSupport.h"

#include "platform/foundation/AppError.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace corvane;
using corvane::test::countRows;
using corvane::test::expectDatabaseError;

namespace {

// The UNIQUE name lets a test provoke a constraint failure by inserting seed twice. The integer
// primary key is SQLite's row id, so inserted rows are numbered from 1.
const QString createItems = QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)");
const QString insertItem = QStringLiteral("INSERT INTO items (name) VALUES (?)");

enum class Storage { file, privateTemporary, inMemory };

// The path matters only for the file storage. An empty path makes SQLite create a temporary
// database that belongs to that one connection and goes away with it.
std::unique_ptr<DatabaseQueue> openQueue(Storage storage, const QString& filePath,
                                         DatabaseConfiguration configuration = {})
{
    switch (storage) {
    case Storage::file:
        return std::make_unique<DatabaseQueue>(filePath, std::move(configuration));
    case Storage::privateTemporary:
        return std::make_unique<DatabaseQueue>(QString(), std::move(configuration));
    case Storage::inMemory:
        return DatabaseQueue::inMemory(std::move(configuration));
    }
    return nullptr;
}

// Leaves exactly one committed row, seed, so a later count of 1 means that everything written
// since was rolled back.
std::unique_ptr<DatabaseQueue> queueWithItems(Storage storage = Storage::inMemory, const QString& filePath = {})
{
    auto queue = openQueue(storage, filePath);
    queue->write([](Database& database) {
        database.execute(createItems);
        database.execute(insertItem, {"seed"});
    });
    return queue;
}

} // namespace

TEST(DatabaseQueue, EachStorageKeepsWhatWasWrittenAndOnlyTheFileIsShared)
{
    struct Case {
        const char* name;
        Storage storage;
        bool secondQueueSeesRows;
    };
    const Case cases[] = {
        {"file", Storage::file, true},
        {"private temporary", Storage::privateTemporary, false},
        {"in memory", Storage::inMemory, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case gets its own folder, declared before the queues so that they are closed before
        // it is removed.
        corvane::test::TemporaryDirectory directory;
        const QString path = directory.filePath(QStringLiteral("Items.sqlite"));
        auto queue = queueWithItems(testCase.storage, path);
        const qint64 written = queue->write([](Database& database) {
            database.execute(insertItem, {"second"});
            return database.lastInsertRowId();
        });
        // The seed row took id 1, so the second row gets 2.
        EXPECT_EQ(written, 2);
        EXPECT_EQ(countRows(*queue, QStringLiteral("items")), 2);

        const QString file = queue->read([](Database& database) {
            return *database.fetchOne(QStringLiteral("PRAGMA database_list"))->text(QStringLiteral("file"));
        });
        EXPECT_EQ(file.isEmpty(), testCase.storage != Storage::file) << file.toStdString();

        // Opened while the first queue is still open, so what it sees comes from shared storage
        // and not from a file left behind after closing.
        auto second = openQueue(testCase.storage, path);
        const bool seen =
            second->read([](Database& database) { return database.tableExists(QStringLiteral("items")); });
        EXPECT_EQ(seen, testCase.secondQueueSeesRows);
    }
}

TEST(DatabaseQueue, FailedWriteRollsBackEverythingAndPassesTheErrorOn)
{
    struct Case {
        const char* name;
        std::function<void(Database&)> body;
        // Takes the stored exception instead of a type, so that cases expecting different
        // exception classes fit in one table.
        std::function<bool(std::exception_ptr)> isExpectedError;
    };
    // The argument is a null pointer that only carries the type and is never dereferenced. The
    // returned check rethrows the exception and reports whether a handler for that type, or for a
    // base of the thrown one, catches it.
    const auto is = [](auto* sample) {
        using Error = std::remove_pointer_t<decltype(sample)>;
        return [](std::exception_ptr thrown) {
            try {
                std::rethrow_exception(thrown);
            } catch (const Error&) {
                return true;
            } catch (...) {
                return false;
            }
        };
    };
    // Each body inserts a row before it fails, so a missing rollback would show in the count. In
    // the last case the closure ends the transaction itself; write() must report that as an error,
    // because it has nothing left to commit.
    const Case cases[] = {
        {"exception of the closure",
         [](Database& database) {
             database.execute(insertItem, {"one"});
             throw std::runtime_error("stop");
         },
         is(static_cast<std::runtime_error*>(nullptr))},
        {"application error",
         [](Database& database) {
             database.execute(insertItem, {"one"});
             throw CancellationError();
         },
         is(static_cast<CancellationError*>(nullptr))},
        {"constraint of a later statement",
         [](Database& database) {
             database.execute(insertItem, {"one"});
             database.execute(insertItem, {"seed"});
         },
         is(static_cast<DatabaseError*>(nullptr))},
        {"transaction ended by the closure",
         [](Database& database) {
             database.execute(insertItem, {"one"});
             database.execute(QStringLiteral("ROLLBACK"));
         },
         is(static_cast<DatabaseError*>(nullptr))},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto queue = queueWithItems();
        std::exception_ptr thrown;
        try {
            queue->write(testCase.body);
        } catch (...) {
            thrown = std::current_exception();
        }
        // A null pointer here would mean that write() returned normally and the failure was
        // swallowed.
        ASSERT_TRUE(thrown);
        EXPECT_TRUE(testCase.isExpectedError(thrown));
        EXPECT_EQ(countRows(*queue, QStringLiteral("items")), 1);
        // The queue stays usable: no transaction was left open.
        queue->write([](Database& database) { database.execute(insertItem, {"after"}); });
        EXPECT_EQ(countRows(*queue, QStringLiteral("items")), 2);
    }
}

TEST(DatabaseQueue, ReadRefusesToWriteAndLeavesLaterWritesAllowed)
{
    auto queue = queueWithItems();
    const DatabaseError error =
        expectDatabaseError([&] { queue->read([](Database& database) { database.execute(insertItem, {"sneaky"}); }); });
    EXPECT_EQ(error.resultCode(), DatabaseResultCode::readOnly) << error.description().toStdString();
    EXPECT_EQ(countRows(*queue, QStringLiteral("items")), 1);

    // The ban on writing has to be lifted even when the reading closure ended with an exception,
    // or this write would fail too.
    queue->write([](Database& database) { database.execute(insertItem, {"allowed"}); });
    EXPECT_EQ(countRows(*queue, QStringLiteral("items")), 2);
}

TEST(DatabaseQueue, NestedAccessOnTheSameThreadFailsInsteadOfDeadlocking)
{
    struct Case {
        const char* name;
        std::function<void(DatabaseQueue&)> nested;
    };
    // Each entry tries one way back into the queue while the outer write still holds it. A plain
    // lock would make the thread wait for itself for ever.
    const Case cases[] = {
        {"read", [](DatabaseQueue& queue) { queue.read([](Database&) {}); }},
        {"write", [](DatabaseQueue& queue) { queue.write([](Database&) {}); }},
        {"without transaction", [](DatabaseQueue& queue) { queue.writeWithoutTransaction([](Database&) {}); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto queue = queueWithItems();
        const DatabaseError error = expectDatabaseError([&] {
            queue->write([&](Database& database) {
                database.execute(insertItem, {"outer"});
                // The error is not caught here, so it passes through the outer closure and makes
                // the outer write fail as well.
                testCase.nested(*queue);
            });
        });
        EXPECT_EQ(error.resultCode(), DatabaseResultCode::misuse);
        EXPECT_EQ(countRows(*queue, QStringLiteral("items")), 1) << "the outer write must roll back";

        // Caught inside, the outer write carries on and commits.
        queue->write([&](Database& database) {
            database.execute(insertItem, {"outer"});
            EXPECT_THROW(testCase.nested(*queue), DatabaseError);
        });
        // Seed and one outer row. The name is unique, so the second insert of outer also proves
        // that the first attempt was really undone.
        EXPECT_EQ(countRows(*queue, QStringLiteral("items")), 2);
    }
}

TEST(DatabaseQueue, WritesFromManyThreadsAreSerialised)
{
    constexpr int threadCount = 8;
    constexpr int incrementsPerThread = 50;
    auto queue = DatabaseQueue::inMemory();
    queue->write([](Database& database) {
        database.execute(
            QStringLiteral("CREATE TABLE counter (value INTEGER NOT NULL); "
                           "INSERT INTO counter VALUES (0)"));
    });

    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
        threads.emplace_back([&queue] {
            for (int step = 0; step < incrementsPerThread; ++step) {
                // Read, then write back: interleaved accesses would lose increments.
                queue->write([](Database& database) {
                    // Two threads that both read 7 would both store 8 and one increment would be
                    // lost, so the read and the update must share one write().
                    const qint64 value =
                        *database.fetchValue(QStringLiteral("SELECT value FROM counter")).integerValue();
                    database.execute(QStringLiteral("UPDATE counter SET value = ?"), {value + 1});
                });
                // Reads are mixed in so that the connection keeps changing between reading and
                // writing. A ban on writing that outlasted its read would make some thread's next
                // write fail.
                queue->read([](Database& database) { database.fetchAll(QStringLiteral("SELECT value FROM counter")); });
            }
        });
    }
    // All threads must be done before the total is read, and a std::thread that is destroyed while
    // still joinable ends the program.
    for (std::thread& thread : threads)
        thread.join();

    const qint64 total = queue->read([](Database& database) {
        return *database.fetchValue(QStringLiteral("SELECT value FROM counter")).integerValue();
    });
    // 8 threads with 50 increments each give 400.
    EXPECT_EQ(total, threadCount * incrementsPerThread);
}

TEST(DatabaseQueue, AFileThatCannotBeADatabaseFailsClearlyAndIsLeftAsItWas)
{
    struct Case {
        const char* name;
        QByteArray contents; // written to the file unless the case makes a folder
        bool makeFolder;
        DatabaseResultCode expected;
    };
    // The length of 16 takes in the terminating zero, which is part of SQLite's file header. With
    // 4080 zero bytes the file reaches 4096 bytes, so it looks right at the start but has no
    // usable fields after it.
    const Case cases[] = {
        {"text file", QByteArray("these are not the pages you are looking for\n").repeated(100), false,
         DatabaseResultCode::notADatabase},
        {"database header and nothing else", QByteArray("SQLite format 3", 16) + QByteArray(4080, '\0'), false,
         DatabaseResultCode::notADatabase},
        {"folder", {}, true, DatabaseResultCode::cantOpen},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        corvane::test::TemporaryDirectory directory;
        const QString path = testCase.makeFolder
            ? directory.makeDirectory(QStringLiteral("Broken.sqlite"))
            : directory.writeFile(QStringLiteral("Broken.sqlite"), testCase.contents);
        // Only the construction is inside the check. SQLite reads a file no earlier than it has
        // to, so the constructor must make it look at the contents for the error to appear here
        // and not at the first query.
        const DatabaseError error = expectDatabaseError([&] { DatabaseQueue queue(path); });
        EXPECT_EQ(error.resultCode(), testCase.expected) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
        // A folder has no contents to compare. For the files, equality shows that the failed
        // opening wrote nothing to them.
        if (!testCase.makeFolder) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), testCase.contents);
        }
    }
}

TEST(DatabaseQueue, DamagedPagesAreReportedByTheReadThatMeetsThem)
{
    corvane::test::TemporaryDirectory directory;
    const QString path = directory.filePath(QStringLiteral("Damaged.sqlite"));
    {
        // The block closes the queue, so the rows are in the file before it is damaged. 20 rows of
        // 1000 bytes fill several pages, so the overwriting below stays inside the file.
        DatabaseQueue queue(path);
        queue.write([](Database& database) {
            database.execute(QStringLiteral("CREATE TABLE blobs (payload BLOB)"));
            for (int row = 0; row < 20; ++row)
                database.execute(QStringLiteral("INSERT INTO blobs VALUES (zeroblob(1000))"));
        });
    }
    {
        // Page 1 (the schema) stays intact; the table's first page is overwritten.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Pages are numbered from 1, so with pages of 4096 bytes page 2 starts at this offset. The
        // test depends on that page size.
        ASSERT_TRUE(file.seek(4096));
        // 0x5a is not a page type SQLite knows, so the page is recognised as damaged as soon as it
        // is read. The file is closed at the end of the block, before the database is opened
        // again.
        file.write(QByteArray(4096, '\x5a'));
    }
    // Opening succeeds, because the schema page is still good; the error must come from the count
    // that walks through the table.
    DatabaseQueue queue(path);
    const DatabaseError error = expectDatabaseError([&] { countRows(queue, QStringLiteral("blobs")); });
    EXPECT_EQ(error.resultCode(), DatabaseResultCode::corrupt) << error.description().toStdString();
}

TEST(DatabaseQueue, ForeignKeysFollowTheConfiguration)
{
    for (const bool enforced : {true, false}) {
        SCOPED_TRACE(enforced ? "enforced" : "off");
        DatabaseConfiguration configuration;
        // SQLite keeps this switch per connection, so it has to be applied whenever one is opened.
        configuration.foreignKeysEnabled = enforced;
        auto queue = DatabaseQueue::inMemory(configuration);
        queue->write([](Database& database) {
            database.execute(
                QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY);"
                               "CREATE TABLE child (parent INTEGER REFERENCES parent(id))"));
        });
        bool failed = false;
        try {
            // No parent has id 42. Without enforcement SQLite accepts the row, so the same insert
            // must succeed in the second round.
            queue->write([](Database& database) { database.execute(QStringLiteral("INSERT INTO child VALUES (42)")); });
        } catch (const DatabaseError& error) {
            failed = true;
            EXPECT_EQ(error.resultCode(), DatabaseResultCode::constraint);
        }
        EXPECT_EQ(failed, enforced);
    }
}

TEST(DatabaseQueue, PreparationRunsOnTheNewConnectionAndItsFailureFailsTheOpening)
{
    int preparations = 0;
    DatabaseConfiguration configuration;
    configuration.prepareDatabase = [&](Database& database) {
        ++preparations;
        database.execute(QStringLiteral("PRAGMA cache_size = -2048"));
    };
    auto queue = DatabaseQueue::inMemory(configuration);
    queue->write([](Database&) {});
    queue->read([](Database&) {});
    // One write and one read have gone through the queue by now, so a connection opened or
    // prepared per access would give a higher count.
    EXPECT_EQ(preparations, 1);
    EXPECT_EQ(queue->read([](Database& database) {
        return *database.fetchValue(QStringLiteral("PRAGMA cache_size")).integerValue();
    }),
              -2048);

    configuration.prepareDatabase = [](Database& database) {
        database.execute(QStringLiteral("PRAGMA no_such_thing = "));
    };
    EXPECT_THROW(DatabaseQueue(QString(), configuration), DatabaseError);
}

TEST(DatabaseQueue, WithoutTransactionRunsWhatATransactionForbids)
{
    auto queue = DatabaseQueue::inMemory();
    queue->writeWithoutTransaction([](Database& database) {
        // The mode has to be chosen before the first table exists; later it would take effect only
        // with a VACUUM. That is why the items table is created afterwards.
        database.execute(QStringLiteral("PRAGMA auto_vacuum = INCREMENTAL"));
        EXPECT_FALSE(database.isInsideTransaction());
    });
    queue->write([](Database& database) {
        EXPECT_TRUE(database.isInsideTransaction());
        database.execute(createItems);
    });
    // SQLite reports INCREMENTAL as 2, so the setting outlived the call that made it.
    EXPECT_EQ(queue->read([](Database& database) {
        return *database.fetchValue(QStringLiteral("PRAGMA auto_vacuum")).integerValue();
    }),
              2);

    // SQLite refuses VACUUM inside a transaction, so the same statement must fail here and succeed
    // in the next call.
    EXPECT_THROW(queue->write([](Database& database) { database.execute(QStringLiteral("VACUUM")); }), DatabaseError);
    EXPECT_NO_THROW(queue->writeWithoutTransaction([](Database& database) {
        database.execute(QStringLiteral("VACUUM"));
        database.execute(QStringLiteral("PRAGMA incremental_vacuum"));
    }));

    // A transaction left open would silently absorb the next write.
    const DatabaseError error = expectDatabaseError([&] {
        queue->writeWithoutTransaction([](Database& database) {
            database.execute(QStringLiteral("BEGIN"));
            database.execute(insertItem, {"dangling"});
        });
    });
    EXPECT_EQ(error.resultCode(), DatabaseResultCode::misuse);
    // The closure ended without an error of its own, yet its row is gone: the queue reports the
    // open transaction as misuse and also rolls it back.
    EXPECT_EQ(countRows(*queue, QStringLiteral("items")), 0);
}

TEST(DatabaseQueue, AWriteBeyondThePageLimitStoresNothingOfItself)
{
    DatabaseConfiguration configuration;
    configuration.prepareDatabase = [](Database& database) {
        // The limit belongs to the connection and is not stored in the database, so it is set
        // during preparation.
        database.execute(QStringLiteral("PRAGMA max_page_count = 16"));
    };
    DatabaseQueue queue(QString(), configuration);
    queue.write([](Database& database) {
        database.execute(QStringLiteral("CREATE TABLE blobs (payload BLOB)"));
        database.execute(QStringLiteral("INSERT INTO blobs VALUES (zeroblob(1000))"));
    });

    // With pages of 4096 bytes about four rows fit on a page, so 100 rows need around 25 pages and
    // pass the limit of 16 part of the way through the loop.
    const DatabaseError error = expectDatabaseError([&] {
        queue.write([](Database& database) {
            for (int row = 0; row < 100; ++row)
                database.execute(QStringLiteral("INSERT INTO blobs VALUES (zeroblob(1000))"));
        });
    });
    EXPECT_EQ(error.resultCode(), DatabaseResultCode::full) << error.description().toStdString();
    // The row committed before stays, while the rows that still fitted before the limit was
    // reached are rolled back with the rest.
    EXPECT_EQ(countRows(queue, QStringLiteral("blobs")), 1);
}

TEST(DatabaseQueue, ACheckpointOutsideATransactionEmptiesTheWriteAheadLog)
{
    corvane::test::TemporaryDirectory directory;
    const QString path = directory.filePath(QStringLiteral("Cache.sqlite"));
    DatabaseQueue queue(path);
    queue.writeWithoutTransaction([](Database& database) {
        EXPECT_EQ(database.fetchValue(QStringLiteral("PRAGMA journal_mode = WAL")).textValue(), QStringLiteral("wal"));
    });
    queue.write([](Database& database) {
        database.execute(QStringLiteral("CREATE TABLE blobs (payload BLOB)"));
        database.execute(QStringLiteral("INSERT INTO blobs VALUES (zeroblob(20000))"));
    });
    const QString log = path + QStringLiteral("-wal");
    // The log must hold something first, or the size of 0 checked later would prove nothing.
    ASSERT_GT(QFileInfo(log).size(), 0);

    // A checkpoint cannot run within a write transaction on its own connection. TRUNCATE copies
    // the log into the database and then cuts the log file to zero bytes.
    const auto result = queue.writeWithoutTransaction(
        [](Database& database) { return database.fetchOne(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); });
    ASSERT_TRUE(result.has_value());
    // 0 means that no other reader or writer kept the checkpoint from finishing.
    EXPECT_EQ(result->integer(QStringLiteral("busy")), 0);
    // The queue is still open, so the empty log is the work of the checkpoint and not of closing
    // the last connection, which would delete the file.
    EXPECT_EQ(QFileInfo(log).size(), 0);
    EXPECT_EQ(countRows(queue, QStringLiteral("blobs")), 1);
}

TEST(DatabaseQueue, EveryConnectionWaitsFiveSecondsForAnotherConnectionsLock)
{
    struct Case {
        const char* name;
        Storage storage;
        bool prepared;
        // An empty optional leaves the configuration untouched, which keeps it apart from an
        // explicit 0 that turns waiting off.
        std::optional<int> timeout; // none: the default
        qint64 expected;
    };
    // The cases with a preparation of their own show that it does not replace the timeout; it only
    // sets the cache size.
    const Case cases[] = {
        {"file", Storage::file, false, std::nullopt, 5000},
        {"file with its own preparation", Storage::file, true, std::nullopt, 5000},
        {"private temporary", Storage::privateTemporary, true, std::nullopt, 5000},
        {"in memory", Storage::inMemory, false, std::nullopt, 5000},
        {"file, told not to wait", Storage::file, false, 0, 0},
    };
    test::TemporaryDirectory dir;
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseConfiguration configuration;
        if (c.prepared)
            configuration.prepareDatabase = [](Database& database) {
                database.execute(QStringLiteral("PRAGMA cache_size = -1024"));
            };
        if (c.timeout)
            configuration.busyTimeoutMilliseconds = *c.timeout;
        // The counter gives each case its own name in the shared folder, busy-1.sqlite to
        // busy-5.sqlite, so no case opens a database made by another.
        auto queue = openQueue(c.storage, dir.filePath(QStringLiteral("busy-%1.sqlite").arg(++opened)), configuration);
        // Asking the connection for its timeout checks the setting directly, without holding a
        // lock and waiting five seconds.
        EXPECT_EQ(queue->read([](Database& database) {
            return *database.fetchValue(QStringLiteral("PRAGMA busy_timeout")).integerValue();
        }),
                  c.expected);
    }
}
