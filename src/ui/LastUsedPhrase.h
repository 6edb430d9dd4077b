#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

class QTimeZone;
class QUrl;

namespace corvane {

// When an application was last opened: the access time of the bundle's main executable
// (Contents/MacOS/<CFBundleExecutable>) when it is later than the executable's modification
// time; nullopt when it is not, or when the URL is empty, not a local file, not a bundle with a
// readable Info.plist naming its executable, or the times cannot be read. The bundle folder's
// own access time is no sign of use: any listing of the bundle moves it.
std::optional<QDateTime> applicationLastOpenedDate(const QUrl& applicationUrl);

// "Used today", "Used yesterday", "Used this week", "Used last week", "Used this month",
// or "Last opened in " and the month's full name, with the year when it is not now's year.
std::optional<QString> lastUsedPhrase(const std::optional<QDateTime>& date, const QDateTime& now, const QTimeZone& zone,
                                      const QLocale& locale = QLocale());

// The same phrase for use inside a sentence: "used today", or "opened in " and the short
// month name ("opened " with the month and year for another year).
std::optional<QString> inlineLastUsedPhrase(const std::optional<QDateTime>& date, const QDateTime& now,
                                            const QTimeZone& zone, const QLocale& locale = QLocale());

} // namespace corvane
