#pragma once

#include "platform/sqlite/DatabaseRow.h"
#include "platform/sqlite/DatabaseRowView.h"
#include "platform/sqlite/DatabaseValue.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvane {

struct PreparedStatement;

// A prepared statement lent by Database::cachedStatement. Each run binds exactly as many
// arguments as the statement has "?" and leaves the statement reset for its next use.
class DatabaseStatement {
public:
    explicit DatabaseStatement(std::shared_ptr<PreparedStatement> prepared);
    DatabaseStatement(DatabaseStatement&& other) noexcept;
    DatabaseStatement& operator=(DatabaseStatement&&) = delete;
    DatabaseStatement(const DatabaseStatement&) = delete;
    DatabaseStatement& operator=(const DatabaseStatement&) = delete;
    ~DatabaseStatement();

    QString sql() const;
    int argumentCount() const;

    void execute(const DatabaseArguments& arguments = {});
    std::vector<DatabaseRow> fetchAll(const DatabaseArguments& arguments = {});
    // The rows one at a time, read in place: for results too large to hold at once.
    void forEachRow(const DatabaseArguments& arguments, const std::function<void(const DatabaseRowView&)>& visit);
    std::optional<DatabaseRow> fetchOne(const DatabaseArguments& arguments = {});
    DatabaseValue fetchValue(const DatabaseArguments& arguments = {});

private:
    std::shared_ptr<PreparedStatement> prepared_;
};

} // namespace corvane
