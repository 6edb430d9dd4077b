#pragma once

#include <QString>

#include <cstdint>

namespace corvane {

// How a junk finding is removed.
struct JunkCleanupItemKind {
    enum class Value : std::uint8_t {
        simulatorRuntime, // through the simulator tools, named by its runtime identifier
        regularFile,
        directoryTree, // a folder with everything in it
    };

    Value value = Value::regularFile;
    QString identifier; // the runtime's identifier; empty for the other kinds

    static JunkCleanupItemKind simulatorRuntime(QString identifier)
    {
        return {Value::simulatorRuntime, std::move(identifier)};
    }
    static JunkCleanupItemKind regularFile() { return {Value::regularFile, {}}; }
    static JunkCleanupItemKind directoryTree() { return {Value::directoryTree, {}}; }

    bool operator==(const JunkCleanupItemKind&) const = default;
};

} // namespace corvane
