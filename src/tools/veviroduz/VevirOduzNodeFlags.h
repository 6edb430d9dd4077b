#pragma once

#include <QtGlobal>

#include <initializer_list>

namespace corvane {

// What a node of a map is and how its total came about. Bits this code does not name are kept
// as they were read.
struct VevirOduzNodeFlags {
    quint16 rawValue = 0;

    constexpr VevirOduzNodeFlags() = default;
    constexpr explicit VevirOduzNodeFlags(quint16 raw)
        : rawValue(raw)
    {
    }
    constexpr VevirOduzNodeFlags(std::initializer_list<VevirOduzNodeFlags> members)
    {
        for (VevirOduzNodeFlags member : members)
            rawValue |= member.rawValue;
    }

    // The folder's total was measured whole; its children are not added to it.
    static const VevirOduzNodeFlags measuredTotal;
    // The total is the children's sum plus what was added to the node itself.
    static const VevirOduzNodeFlags derivedTotal;
    static const VevirOduzNodeFlags hidden;
    static const VevirOduzNodeFlags root;

    constexpr bool contains(VevirOduzNodeFlags member) const { return (rawValue & member.rawValue) == member.rawValue; }
    constexpr void insert(VevirOduzNodeFlags members) { rawValue |= members.rawValue; }
    constexpr void remove(VevirOduzNodeFlags members) { rawValue &= static_cast<quint16>(~members.rawValue); }
    constexpr VevirOduzNodeFlags subtracting(VevirOduzNodeFlags members) const
    {
        return VevirOduzNodeFlags(static_cast<quint16>(rawValue & ~members.rawValue));
    }

    friend constexpr VevirOduzNodeFlags operator|(VevirOduzNodeFlags a, VevirOduzNodeFlags b)
    {
        return VevirOduzNodeFlags(static_cast<quint16>(a.rawValue | b.rawValue));
    }
    friend constexpr VevirOduzNodeFlags operator&(VevirOduzNodeFlags a, VevirOduzNodeFlags b)
    {
        return VevirOduzNodeFlags(static_cast<quint16>(a.rawValue & b.rawValue));
    }

    constexpr bool operator==(const VevirOduzNodeFlags&) const = default;
};

inline constexpr VevirOduzNodeFlags VevirOduzNodeFlags::measuredTotal(quint16{0x0001});
inline constexpr VevirOduzNodeFlags VevirOduzNodeFlags::derivedTotal(quint16{0x0002});
inline constexpr VevirOduzNodeFlags VevirOduzNodeFlags::hidden(quint16{0x0010});
inline constexpr VevirOduzNodeFlags VevirOduzNodeFlags::root(quint16{0x0020});

} // namespace corvane
