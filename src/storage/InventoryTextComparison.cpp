#include "storage/InventoryTextComparison.h"

#include <QString>

#include <algorithm>

namespace corvane {

bool canonicallyEqual(const QString& left, const QString& right)
{
    if (left == right)
        return true;
    return left.normalized(QString::NormalizationForm_D) == right.normalized(QString::NormalizationForm_D);
}

namespace {

// Text below U+0300 holds no combining mark and is its own composed form.
bool isComposedAsTyped(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar character) { return character.unicode() < 0x300; });
}

} // namespace

bool inventoryContains(const QString& value, const QString& pattern)
{
    if (isComposedAsTyped(value) && isComposedAsTyped(pattern))
        return value.contains(pattern, Qt::CaseInsensitive);
    // Composed forms on both sides: a typed "é" finds a decomposed one, while a plain "e"
    // still does not find an accented letter.
    return value.normalized(QString::NormalizationForm_C)
        .contains(pattern.normalized(QString::NormalizationForm_C), Qt::CaseInsensitive);
}

QString inventorySearchForm(const QString& text)
{
    if (isComposedAsTyped(text))
        return text.toCaseFolded();
    return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

} // namespace corvane
