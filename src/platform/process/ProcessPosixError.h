#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// A system call around a command failed; carries the errno and what was being done.
class ProcessPosixError : public AppError {
public:
    // An errno the system does not name is kept as EIO.
    ProcessPosixError(int code, QString action);

    int code() const { return code_; }
    // The symbolic name, such as "ENOENT".
    QString codeName() const;
    QString action() const { return action_; }

    // "<action> failed: <reason> (<NAME>)."
    QString description() const override;

private:
    int code_;
    QString action_;
};

// The executable could not be started (missing, not executable, not a program).
class ProcessLaunchError final : public ProcessPosixError {
public:
    ProcessLaunchError(const QString& executable, int code);

    QString executable() const { return executable_; }

private:
    QString executable_;
};

} // namespace corvane
