#pragma once

#include "tools/smartscan/installers/InstallersViewModel.h"

#include <QString>

#include <optional>

namespace corvane {

// What the Installers tool is built with; each field left empty takes the application's own.
struct InstallersSetup {
    std::optional<QString> home; // the current user's home folder
    InstallersViewModel::ScanInstallers scanInstallers;
    InstallersViewModel::Clean clean;
    InstallersViewModel::CanLookQuietly canLookQuietly;
    InstallersViewModel::Environment environment;
};

} // namespace corvane
