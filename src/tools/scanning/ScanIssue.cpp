/*
 * Keeps a failure message as given and returns it unaltered as the error's description.
 */
#include "tools/scanning/ScanIssue.h"

namespace corvane {

ScanIssue::ScanIssue(QString message)
    : message_(std::move(message))
{
}

QString ScanIssue::description() const
{
    return message_;
}

} // namespace corvane
