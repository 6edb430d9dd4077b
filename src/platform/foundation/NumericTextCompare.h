#pragma once

#include <QStringView>

namespace corvane {

// The plain numeric order of two texts, the same in every locale: runs of the ASCII digits
// 0 to 9 compare by value however long they are ("2" before "10", "007" equal to "7"), every
// other character by its UTF-16 code unit, and a text that is a prefix of the other comes
// first. Negative, zero or positive like strcmp.
int numericTextCompare(QStringView left, QStringView right);

} // namespace corvane
