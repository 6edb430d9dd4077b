#pragma once

#include "tools/developercleanup/DeveloperFolderCleanupService.h"

#include <QString>

namespace corvane {

// The Developer Files page's clean in progress, or how it ended. Every clean starts in
// `checking`; the folder steps carry the folder clean's progress and a failure its sentence.
// What a finished clean did joins `done` with the clean itself.
struct DeveloperCleanRun {
    enum class Case { folders, done, failed, checking, deleting };

    Case current = Case::checking;
    DeveloperFolderCleanupService::Progress folders; // of `folders`
    QString failure; // of `failed`

    static DeveloperCleanRun checking() { return {}; }
    static DeveloperCleanRun deleting() { return {Case::deleting, {}, {}}; }
    static DeveloperCleanRun folderStep(DeveloperFolderCleanupService::Progress progress)
    {
        return {Case::folders, std::move(progress), {}};
    }
    static DeveloperCleanRun failedWith(QString sentence) { return {Case::failed, {}, std::move(sentence)}; }
    static DeveloperCleanRun done() { return {Case::done, {}, {}}; }

    bool operator==(const DeveloperCleanRun&) const = default;
};

} // namespace corvane
