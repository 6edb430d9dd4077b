#include "platform/foundation/NumericTextCompare.h"

namespace corvane {

namespace {

bool isAsciiDigitUnit(QChar unit)
{
    return unit >= u'0' && unit <= u'9';
}

// The digit run that starts at `start`, without its leading zeros; `end` is set past the run.
QStringView significantDigitRun(QStringView text, qsizetype start, qsizetype* end)
{
    qsizetype index = start;
    while (index < text.size() && isAsciiDigitUnit(text[index]))
        ++index;
    *end = index;
    qsizetype first = start;
    while (first < index && text[first] == u'0')
        ++first;
    return text.sliced(first, index - first);
}

} // namespace

int numericTextCompare(QStringView left, QStringView right)
{
    qsizetype leftIndex = 0;
    qsizetype rightIndex = 0;
    while (leftIndex < left.size() && rightIndex < right.size()) {
        if (isAsciiDigitUnit(left[leftIndex]) && isAsciiDigitUnit(right[rightIndex])) {
            // Compared as digits, never as a machine integer, so no run is too long.
            const QStringView leftRun = significantDigitRun(left, leftIndex, &leftIndex);
            const QStringView rightRun = significantDigitRun(right, rightIndex, &rightIndex);
            if (leftRun.size() != rightRun.size())
                return leftRun.size() < rightRun.size() ? -1 : 1;
            if (const int byDigits = leftRun.compare(rightRun); byDigits != 0)
                return byDigits < 0 ? -1 : 1;
            continue;
        }
        const char16_t leftUnit = left[leftIndex].unicode();
        const char16_t rightUnit = right[rightIndex].unicode();
        if (leftUnit != rightUnit)
            return leftUnit < rightUnit ? -1 : 1;
        ++leftIndex;
        ++rightIndex;
    }
    const bool leftEnded = leftIndex >= left.size();
    const bool rightEnded = rightIndex >= right.size();
    if (leftEnded == rightEnded)
        return 0;
    return leftEnded ? -1 : 1;
}

} // namespace corvane
