#pragma once

#include <QStringList>

#include <algorithm>

namespace corvane {

namespace path_component_prefix_detail {

// Text below U+0300 holds no combining mark and is its own composed form.
inline bool isComposedAsIs(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar character) { return character.unicode() < 0x300; });
}

inline bool sameComponent(const QString& left, const QString& right)
{
    if (left == right)
        return true;
    if (isComposedAsIs(left) && isComposedAsIs(right))
        return false;
    return left.normalized(QString::NormalizationForm_C) == right.normalized(QString::NormalizationForm_C);
}

} // namespace path_component_prefix_detail

// Whether `path` begins with every component of `prefix`, in order, each compared as a
// whole text in its composed form, so "Café" typed composed or decomposed is one name.
// Equal lists and an empty prefix give true. Reads nothing on disk; callers that need
// "strictly inside" also require the path to be longer.
inline bool pathComponentsHavePrefix(const QStringList& prefix, const QStringList& path)
{
    if (prefix.size() > path.size())
        return false;
    for (qsizetype index = 0; index < prefix.size(); ++index) {
        if (!path_component_prefix_detail::sameComponent(prefix.at(index), path.at(index)))
            return false;
    }
    return true;
}

} // namespace corvane
