#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace corvane {

// The value of `count` ASCII digits starting at `at`; -1 when any of them is not a digit.
int asciiDigits(QStringView text, qsizetype at, qsizetype count);

// The date and time written "yyyy-MM-dd?HH:mm:ss" in the first 19 characters of `text`, with
// `separator` in place of "?", as UTC with `millisecond` added; none when a digit or a
// separator is missing or the date or time does not exist. Read by hand: stores read one for
// every stored date, where Qt's general parser costs more than the rest of the row.
std::optional<QDateTime> fixedUtcDateTime(QStringView text, char16_t separator, int millisecond = 0);

} // namespace corvane
