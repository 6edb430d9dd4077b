#pragma once

class QString;

namespace corvane {

// Orders version texts such as "1.2", "1.10.3" and "2.0b1": runs of digits compare by value,
// other runs as text (ignoring case), "1.2" equals "1.2.0", and a letter run after a number
// marks a pre-release, older than the release itself ("2.0b1" before "2.0"). Negative, zero
// or positive like strcmp.
int compareUpdateVersions(const QString& left, const QString& right);

} // namespace corvane
