#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// Why a scan failed; screens show the message unchanged.
class ScanIssue final : public AppError {
public:
    ScanIssue() = default;
    explicit ScanIssue(QString message);

    const QString& message() const { return message_; }
    QString description() const override;

    // Equal when the messages are, letter case included.
    bool operator==(const ScanIssue& other) const { return message_ == other.message_; }

private:
    QString message_;
};

} // namespace corvane
