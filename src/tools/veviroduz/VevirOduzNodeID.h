#pragma once

#include <QHashFunctions>
#include <QtGlobal>

#include <cstddef>
#include <functional>

namespace corvane {

// A node of one map by its index; the root is always node 0.
struct VevirOduzNodeID {
    quint32 rawValue = 0;

    bool operator==(const VevirOduzNodeID&) const = default;
};

inline size_t qHash(VevirOduzNodeID id, size_t seed = 0) noexcept
{
    return ::qHash(id.rawValue, seed);
}

} // namespace corvane

template <>
struct std::hash<corvane::VevirOduzNodeID> {
    std::size_t operator()(corvane::VevirOduzNodeID id) const noexcept { return std::hash<quint32>{}(id.rawValue); }
};
