#pragma once

#include <QString>

class QLocale;

namespace corvane {

struct OperatingSystemVersion;

// What one check of the installed applications for newer versions is given.
struct InstalledAppUpdateCheckSettings {
    QString storefront; // the store's country, lower case
    QString fallbackStorefront = QStringLiteral("us");
    QString operatingSystemVersion; // "major.minor.patch"

    // The current locale's storefront and the running system's version.
    static InstalledAppUpdateCheckSettings current();

    bool operator==(const InstalledAppUpdateCheckSettings&) const = default;
};

// The store's country for the locale: its region code in lower case, "us" without a region.
QString appStoreStorefront(const QLocale& locale);
// The version's numbers as decimal integers joined with ".".
QString operatingSystemVersionText(const OperatingSystemVersion& version);

} // namespace corvane
