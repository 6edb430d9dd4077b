#include "platform/foundation/SystemErrorText.h"

#include <cstring>

namespace corvane {

QString systemErrorText(int code)
{
    return knownSystemErrorText(code).value_or(QStringLiteral("Unknown error %1").arg(code));
}

std::optional<QString> knownSystemErrorText(int code)
{
    // strerror may share one buffer between threads; the description table is constant.
    if (const char* text = strerrordesc_np(code))
        return QString::fromLatin1(text);
    return std::nullopt;
}

} // namespace corvane
