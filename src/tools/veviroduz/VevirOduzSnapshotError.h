/*
 * Carries one reason for refusing a snapshot, plus the version number when that is the reason.
 */
#pragma once

#include "platform/foundation/AppError.h"

#include <QString>
#include <QtGlobal>

namespace corvane {

// Why a saved map file was not trusted.
class VevirOduzSnapshotError final : public AppError {
public:
    // invalidHeader also stands for a file of another scan, and invalidLayout for a map whose
    // record or child entry cannot be had while it is being written.
    enum class Case { unsupportedVersion, invalidHeader, invalidLayout, checksumMismatch };

    static VevirOduzSnapshotError unsupportedVersion(quint32 version);
    static VevirOduzSnapshotError invalidHeader();
    static VevirOduzSnapshotError invalidLayout();
    static VevirOduzSnapshotError checksumMismatch();

    Case errorCase() const { return case_; }
    quint32 version() const { return version_; } // of unsupportedVersion only

    QString description() const override;

    bool operator==(const VevirOduzSnapshotError& other) const;

private:
    VevirOduzSnapshotError(Case errorCase, quint32 version);

    Case case_;
    quint32 version_ = 0;
};

} // namespace corvane
