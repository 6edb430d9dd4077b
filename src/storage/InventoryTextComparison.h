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

} // namespace corvane
