/*
 * Carries the path of a candidate that became a symbolic link during measuring, as an AppError
 * whose description() names that path.
 */
#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// A candidate turned into a symbolic link while the scan measured it.
class AppLeftoverScanError final : public AppError {
public:
    enum class Case { candidateBecameSymbolicLink };

    static AppLeftoverScanError candidateBecameSymbolicLink(QString path)
    {
        return AppLeftoverScanError(Case::candidateBecameSymbolicLink, std::move(path));
    }

    Case errorCase() const { return case_; }
    const QString& path() const { return path_; }
    QString description() const override;

    // The same case on another path is a different error.
    bool operator==(const AppLeftoverScanError& other) const { return case_ == other.case_ && path_ == other.path_; }

private:
    // Private, so callers go through the named factory, which pairs the case with its path.
    AppLeftoverScanError(Case errorCase, QString path)
        : case_(errorCase)
        , path_(std::move(path))
    {
    }

    Case case_;
    QString path_;
};

} // namespace corvane
