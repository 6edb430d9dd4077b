/*
 * Tests a QUrl for https and a host; text is first parsed in strict mode, which rejects malformed
 * input instead of repairing it.
 */
#include "tools/applications/SecureWebAddress.h"

namespace corvane {

bool isSecureWebAddress(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1StringView("https"), Qt::CaseInsensitive) == 0
        && !url.host().isEmpty();
}

std::optional<QUrl> secureWebAddress(const QString& text)
{
    QUrl url(text, QUrl::StrictMode);
    if (!isSecureWebAddress(url))
        return std::nullopt;
    return url;
}

} // namespace corvane
