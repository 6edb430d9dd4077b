#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The application's own name when an entry name that looks like an identifier is that name
// written like a web address ("zoom.us", of "zoom.us.app"): two pieces, the first of which is
// none of the top-level domains a reverse-DNS identifier starts with. None for "com.example"
// and for every identifier of three or more pieces.
std::optional<QString> applicationNameOfIdentifier(const QString& identifier);

} // namespace corvane
