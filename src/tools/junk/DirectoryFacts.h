#pragma once

#include "tools/junk/Classification.h"
#include "tools/junk/JunkNameLists.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace corvane::junk {

struct ScanTarget;

// What is known of the folder whose entries are being classified: computed once per
// folder and shared by all its entries.
struct DirectoryFacts {
    QStringList components; // between the target root and the entries, as spelled on disk
    QString lowercasedPath; // the components lower-cased and joined with "/"
    std::array<bool, browserSignatureCount> browserMatches{}; // one per browser signature, in table order
    bool isDiagnostic = false; // a component is "diagnosticreports" or "crashreporter", any case
    std::optional<Classification> containerClassification; // of a container cache target only

    bool operator==(const DirectoryFacts&) const = default;
};

DirectoryFacts makeDirectoryFacts(const QStringList& components, const ScanTarget& target);

} // namespace corvane::junk
