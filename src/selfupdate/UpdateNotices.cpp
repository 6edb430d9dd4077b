#include "selfupdate/UpdateNotices.h"

namespace corvane {

UpdateNotices::~UpdateNotices() = default;

void UpdateNotices::runInstallAction() const
{
    // A copy: the action may replace the actions while it runs.
    const std::function<void()> install = updateActions().install;
    if (install)
        install();
}

} // namespace corvane
