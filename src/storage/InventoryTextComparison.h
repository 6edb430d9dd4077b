#pragma once

class QString;

namespace corvane {

// Equal as Unicode text: canonically equivalent spellings (a precomposed "é" and "e" with a
// combining accent) count as the same.
bool canonicallyEqual(const QString& left, const QString& right);

// Whether value contains pattern, letter case ignored and canonically equivalent spellings
// equal; accents count. The in-memory search and the SQL function of the temporary inventory
// database both use this, so a page filters the same before and after its session moves to disk.
bool inventoryContains(const QString& value, const QString& pattern);

// The form in which that test compares texts: composed and case-folded. A value contains a
// pattern exactly when its form contains the pattern's form, letter for letter, so a long list
// searched again and again keeps its forms and folds only each new pattern.
QString inventorySearchForm(const QString& text);

} // namespace corvane
