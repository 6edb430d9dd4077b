#pragma once

#include "tools/junk/DirectoryFacts.h"
#include "tools/junk/IndexedJunkCleanupOutcome.h"
#include "tools/junk/NativeJunkDeletionAuthorization.h"
#include "tools/junk/ScanTarget.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace corvane::junk {

// What one clean knows about the folder of the files it checks, worked out once per folder.
struct FolderCheck {
    ScanTarget target; // the scan target that holds the folder
    QStringList rootComponents; // of the target's root, standardized
    DirectoryFacts facts; // of the path between the root and the folder
    std::optional<NativeJunkDirectoryIdentity> rootIdentity; // none: the root is no readable folder
    // The folder below the root, components joined with "/": the same for every file the check
    // serves, so it is worked out once with the rest.
    QString relativeParentPath;

    bool operator==(const FolderCheck&) const = default;
};

// Folder key (the file's parent path, standardized) to its check; one per removal run.
using FolderChecks = QHash<QString, FolderCheck>;

// The answer of the fresh check for a plain file: the native deleter may remove it, it stays
// with its final outcome, or it goes the slower fallback road.
struct NativeAuthorizationFallback {
    bool operator==(const NativeAuthorizationFallback&) const = default;
};
using NativeAuthorizationDecision =
    std::variant<NativeJunkDeletionAuthorization, IndexedJunkCleanupOutcome, NativeAuthorizationFallback>;

} // namespace corvane::junk
