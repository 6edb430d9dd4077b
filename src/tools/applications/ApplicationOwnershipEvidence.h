#pragma once

#include "tools/applications/ApplicationDataCategory.h"

#include <cstdint>

namespace corvane {

// Why an item is believed to belong to an application.
struct ApplicationOwnershipEvidence {
    enum class Case : std::uint8_t {
        exactBundleIdentifier, // the name is one of its bundle identifiers, read by the rule of `category`
        applicationBundle, // the bundle itself
        exactApplicationGroupIdentifier,
        none,
    };

    Case evidenceCase = Case::none;
    ApplicationDataCategory category = ApplicationDataCategory::application; // exactBundleIdentifier only

    static ApplicationOwnershipEvidence exactBundleIdentifier(ApplicationDataCategory category)
    {
        return {Case::exactBundleIdentifier, category};
    }
    static ApplicationOwnershipEvidence applicationBundle() { return {Case::applicationBundle}; }
    static ApplicationOwnershipEvidence exactApplicationGroupIdentifier()
    {
        return {Case::exactApplicationGroupIdentifier};
    }
    static ApplicationOwnershipEvidence none() { return {}; }

    // The category takes part only in exactBundleIdentifier.
    bool operator==(const ApplicationOwnershipEvidence& other) const
    {
        return evidenceCase == other.evidenceCase
            && (evidenceCase != Case::exactBundleIdentifier || category == other.category);
    }
};

} // namespace corvane
