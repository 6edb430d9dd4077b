#pragma once

#include <QByteArrayView>

#include <optional>

struct sqlite3_stmt;

namespace corvane {

// The current row of a running statement, read in place: nothing is copied, and what it
// gives is valid only until the visit that received it returns.
class DatabaseRowView {
public:
    explicit DatabaseRowView(sqlite3_stmt* statement)
        : statement_(statement)
    {
    }

    bool isNull(int column) const;
    // The bytes of a blob; none when the column holds another type or NULL.
    std::optional<QByteArrayView> blob(int column) const;

private:
    sqlite3_stmt* statement_;
};

} // namespace corvane
