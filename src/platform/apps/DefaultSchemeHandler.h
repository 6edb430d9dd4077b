#pragma once

#include <QUrl>

namespace corvane {

// Hands the link to the desktop's default application for its scheme ("mailto" links to the mail
// program). False when no application is set up for the scheme or it could not be started;
// asking a generic opener instead would report success whenever the opener itself starts.
// The application outlives ours: its own session, standard streams on the null device, never
// left as our zombie.
bool openWithDefaultSchemeHandler(const QUrl& link);

} // namespace corvane
