#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>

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

// The display names of the installed applications that have a newer version, in the check's
// order; none when the check did not run or failed. Blocks; stops early once `stop` is requested.
using InstalledAppUpdateCheck =
    std::function<std::optional<QStringList>(const InstalledAppUpdateCheckSettings& settings, std::stop_token stop)>;

// Until the update engine lands, the check does not run.
std::optional<QStringList> checkInstalledAppUpdates(const InstalledAppUpdateCheckSettings& settings,
                                                    std::stop_token stop);

} // namespace corvane
