#pragma once

#include <QStringList>

namespace corvane {

// Whether `path` begins with every component of `prefix`, in order, each compared as a
// whole text. Equal lists and an empty prefix give true. Reads nothing on disk; callers
// that need "strictly inside" also require the path to be longer.
inline bool pathComponentsHavePrefix(const QStringList& prefix, const QStringList& path)
{
    if (prefix.size() > path.size())
        return false;
    for (qsizetype index = 0; index < prefix.size(); ++index) {
        if (prefix.at(index) != path.at(index))
            return false;
    }
    return true;
}

} // namespace corvane
