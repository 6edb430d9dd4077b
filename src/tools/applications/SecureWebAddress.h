#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// An https address with a host (the scheme in any letter case): the only kind of address the
// Updates tool fetches, or takes from what it fetched.
bool isSecureWebAddress(const QUrl& url);

// The text read strictly as such an address; none when it is not one.
std::optional<QUrl> secureWebAddress(const QString& text);

} // namespace corvane
