#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

// Where a leftover scan is. Only the cases named with a payload below carry one; equality
// compares the case and every payload value.
struct AppLeftoverScanStage {
    enum class Case : std::uint8_t {
        discoveringSoftware, // completed, total, currentName (optional)
        enumeratingLibraryRoots, // completed, total
        classifying, // completed, total
        measuring, // completed, total, currentName
        waitingForDiskAccess,
        finishing,
    };

    Case stageCase = Case::discoveringSoftware;
    int completed = 0;
    int total = 0;
    std::optional<QString> currentName;

    static AppLeftoverScanStage discoveringSoftware(int completed, int total, std::optional<QString> currentName)
    {
        return {Case::discoveringSoftware, completed, total, std::move(currentName)};
    }
    static AppLeftoverScanStage enumeratingLibraryRoots(int completed, int total)
    {
        return {Case::enumeratingLibraryRoots, completed, total, std::nullopt};
    }
    static AppLeftoverScanStage classifying(int completed, int total)
    {
        return {Case::classifying, completed, total, std::nullopt};
    }
    static AppLeftoverScanStage measuring(int completed, int total, QString currentName)
    {
        return {Case::measuring, completed, total, std::move(currentName)};
    }
    static AppLeftoverScanStage waitingForDiskAccess() { return {Case::waitingForDiskAccess, 0, 0, std::nullopt}; }
    static AppLeftoverScanStage finishing() { return {Case::finishing, 0, 0, std::nullopt}; }

    // The line the scan page shows; the current name never enters it.
    QString detail() const;
    // How far the whole scan is, in fixed bands; not clamped. None while waiting for the disk.
    std::optional<double> fraction() const;

    bool operator==(const AppLeftoverScanStage&) const = default;
};

} // namespace corvane
