#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

class QTimeZone;
class QUrl;

namespace corvane {

// When an application was last opened: the bundle's last access time; nullopt when the
// URL is empty, not a local file, or its times cannot be read.
std::optional<QDateTime> applicationLastOpenedDate(const QUrl& applicationUrl);

// "Used today", "Used yesterday", "Used this week", "Used last week", "Used this month",
// or "Last opened in " and the month's full name, with the year when it is not now's year.
std::optional<QString> lastUsedPhrase(const std::optional<QDateTime>& date, const QDateTime& now,
                                      const QTimeZone& zone, const QLocale& locale = QLocale());

// The same phrase for use inside a sentence: "used today", or "opened in " and the short
// month name ("opened " with the month and year for another year).
std::optional<QString> inlineLastUsedPhrase(const std::optional<QDateTime>& date, const QDateTime& now,
                                            const QTimeZone& zone, const QLocale& locale = QLocale());

} // namespace corvane
