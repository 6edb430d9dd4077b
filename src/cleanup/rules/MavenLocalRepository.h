#pragma once

class QString;

namespace corvane {

// Whether the path lies below Maven's local repository: after standardising, some
// component ".m2" (any case) is followed by "repository" and at least one more component.
// Reads nothing on disk.
bool isInsideMavenLocalRepository(const QString& absolutePath);

} // namespace corvane
