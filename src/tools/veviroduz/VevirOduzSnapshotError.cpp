/*
 * Builds the errors that refuse a snapshot, words them and compares them. Code elsewhere goes
 * through the named factories, since the constructor is private, and only unsupportedVersion
 * passes a version on.
 */
#include "tools/veviroduz/VevirOduzSnapshotError.h"

namespace corvane {

VevirOduzSnapshotError::VevirOduzSnapshotError(Case errorCase, quint32 version)
    : case_(errorCase)
    , version_(version)
{
}

VevirOduzSnapshotError VevirOduzSnapshotError::unsupportedVersion(quint32 version)
{
    return VevirOduzSnapshotError(Case::unsupportedVersion, version);
}

VevirOduzSnapshotError VevirOduzSnapshotError::invalidHeader()
{
    return VevirOduzSnapshotError(Case::invalidHeader, 0);
}

VevirOduzSnapshotError VevirOduzSnapshotError::invalidLayout()
{
    return VevirOduzSnapshotError(Case::invalidLayout, 0);
}

VevirOduzSnapshotError VevirOduzSnapshotError::checksumMismatch()
{
    return VevirOduzSnapshotError(Case::checksumMismatch, 0);
}

QString VevirOduzSnapshotError::description() const
{
    switch (case_) {
    case Case::unsupportedVersion:
        return QStringLiteral("Vevir Oduz snapshot version %1 is not supported.").arg(version_);
    case Case::invalidHeader:
        return QStringLiteral("The Vevir Oduz snapshot header is invalid.");
    case Case::invalidLayout:
        return QStringLiteral("The Vevir Oduz snapshot layout is invalid or truncated.");
    case Case::checksumMismatch:
        return QStringLiteral("The Vevir Oduz snapshot checksum does not match.");
    }
    // Reached only if case_ holds none of the enumerators; without a default label a compiler can
    // warn when a new case has no text.
    return {};
}

bool VevirOduzSnapshotError::operator==(const VevirOduzSnapshotError& other) const
{
    // Two unsupportedVersion errors for versions 2 and 3 differ, while two invalidHeader errors
    // are equal.
    return case_ == other.case_ && (case_ != Case::unsupportedVersion || version_ == other.version_);
}

} // namespace corvane
