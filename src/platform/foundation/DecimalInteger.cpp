/*
 * Checks the characters by hand, then leaves the value and the 64-bit range to Qt's parser.
 */
#include "platform/foundation/DecimalInteger.h"

#include <QString> // QStringView::toLongLong is defined with QString

namespace corvane {

std::optional<qint64> decimalInteger(QStringView text)
{
    const qsizetype start = !text.isEmpty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    // Refuses an empty text and a lone sign: "-" has size 1 and start 1.
    if (text.size() == start)
        return std::nullopt;
    for (qsizetype index = start; index < text.size(); ++index) {
        if (text[index] < u'0' || text[index] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace corvane
