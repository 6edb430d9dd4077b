#pragma once

#include "platform/sqlite/DatabaseConfiguration.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace corvane {

class Database;

// One connection to one database, used by one caller at a time: every access waits for the
// previous one to finish. An access started from inside another on the same thread fails with
// a "misuse" DatabaseError instead of deadlocking.
class DatabaseQueue {
public:
    // Opens (creating when missing) the file at path. An empty path opens SQLite's private
    // temporary database, which lives in a file of SQLite's own and disappears with the queue;
    // ":memory:" opens a private in-memory database, as inMemory() does.
    explicit DatabaseQueue(const QString& path, DatabaseConfiguration configuration = {});
    static std::unique_ptr<DatabaseQueue> inMemory(DatabaseConfiguration configuration = {});
    ~DatabaseQueue();
    DatabaseQueue(const DatabaseQueue&) = delete;
    DatabaseQueue& operator=(const DatabaseQueue&) = delete;

    QString path() const;

    // A read-only access inside one transaction: what the closure sees does not change under it,
    // and any write it attempts fails.
    template <typename Body>
    auto read(Body&& body)
    {
        return collect(body, [this](const std::function<void(Database&)>& run) { readAccess(run); });
    }

    // One IMMEDIATE transaction, committed when the closure returns and rolled back when it throws;
    // the exception then reaches the caller unchanged.
    template <typename Body>
    auto write(Body&& body)
    {
        return collect(body, [this](const std::function<void(Database&)>& run) { writeAccess(run); });
    }

    // For what cannot run inside a transaction (VACUUM, some pragmas, checkpoints).
    template <typename Body>
    auto writeWithoutTransaction(Body&& body)
    {
        return collect(body, [this](const std::function<void(Database&)>& run) { plainAccess(run); });
    }

private:
    struct InMemory {};
    DatabaseQueue(InMemory, DatabaseConfiguration configuration);

    void readAccess(const std::function<void(Database&)>& body);
    void writeAccess(const std::function<void(Database&)>& body);
    void plainAccess(const std::function<void(Database&)>& body);

    template <typename Body, typename Access>
    static auto collect(Body& body, Access access)
    {
        using Result = std::invoke_result_t<Body&, Database&>;
        if constexpr (std::is_void_v<Result>) {
            access([&](Database& database) { body(database); });
        } else {
            std::optional<Result> result;
            access([&](Database& database) { result.emplace(body(database)); });
            return std::move(*result);
        }
    }

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace corvane
