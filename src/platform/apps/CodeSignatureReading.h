#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace corvane {

// What the code signature of a bundle or a program says. This host signs no code, so the production reader
// answers `unavailable` for every path; tests put a fake in its place.
struct CodeSignatureFacts {
    enum class Status : std::uint8_t {
        valid, // the static signature verifies (resources are not re-validated)
        unsigned_, // no signing information could be read
        invalid, // read, but it does not verify
        unavailable, // the bundle's code cannot be opened for checking
    };

    Status status = Status::unavailable;
    std::optional<QString> teamIdentifier;
    std::optional<QString> designatedRequirement;
    // The "com.apple.security.application-groups" entitlement as signed, unfiltered; empty
    // when there are no entitlements or the value is not a list of texts.
    QStringList applicationGroups;
    // The subject summary of the leaf signing certificate ("Developer ID Application: Name
    // (TEAMID)"); none when the signing information or its first certificate has none.
    std::optional<QString> leafCertificateSummary;

    bool operator==(const CodeSignatureFacts&) const = default;
};

class CodeSignatureReading {
public:
    virtual ~CodeSignatureReading() = default;

    // The signature of the bundle or code at `path`; never fails, any problem is a status.
    // Safe to call from several threads at once.
    virtual CodeSignatureFacts read(const QString& path) const = 0;
};

// The reader of this host: nothing can be opened for checking.
class UnavailableCodeSignatureReader final : public CodeSignatureReading {
public:
    CodeSignatureFacts read(const QString& path) const override;
};

// The process's one reader.
std::shared_ptr<const CodeSignatureReading> productionCodeSignatureReader();

} // namespace corvane
