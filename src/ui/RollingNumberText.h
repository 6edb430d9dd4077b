#pragma once

#include <QString>

class QLocale;

namespace corvane {

enum class RollingNumberFormat { bytes, count };

// The text of a rolling number: the value taken to the nearest whole number (halves away
// from zero), then as a byte count through the one formatter, or as an integer with the
// locale's grouping. A value that is not finite or does not fit a
// signed 64-bit integer shows an em dash rather than a wrong number.
QString rollingNumberText(double value, RollingNumberFormat format, const QLocale& locale);

} // namespace corvane
