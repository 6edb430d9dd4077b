#pragma once

namespace corvane {

class AppPaths;

// Deletes the Duplicates results an earlier version saved in the app's own Application Support
// folder, so Duplicates starts without them. Any failure is ignored: the file only wastes space.
void removeSavedDuplicateResults(const AppPaths& paths);

} // namespace corvane
