#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace corvane::junk {

// The fixed name lists the classification, the target planning, the walk and the fresh
// check consult. Each is built once, on first use, and only read afterwards, so any thread
// may use them. Entries are lower-case unless a list says otherwise; callers lower-case the
// name they test.

const QSet<QString>& protectedOwnerNames(); // owners whose caches are never offered
const QSet<QString>& protectedOwnerExceptions(); // Apple owners whose caches are offered
const QSet<QString>& developerCacheFolderNames(); // first-level folders of Library/Caches
const QSet<QString>& systemCacheFolderNames(); // the only first-level folders taken from /Library/Caches
const QSet<QString>& applicationSupportCacheFolderNames(); // cache folders inside Application Support
const QSet<QString>& applicationSupportSystemFolderNames(); // Application Support folders never scanned
const QSet<QString>& browserVendorFolderNames();
const QSet<QString>& bundleExtensions(); // never entered as cache folders
const QSet<QString>& logFileExtensions(); // as spelled on disk
const QSet<QString>& crashReportExtensions(); // as spelled on disk

// The owner of an Application Support folder named after its application, the name
// compared ignoring case ("code" gives "com.microsoft.VSCode").
std::optional<QString> knownApplicationSupportOwner(const QString& folderName);

// One browser: its bundle identifier and the lower-case path markers of its profile folders.
struct BrowserSignature {
    QString bundleIdentifier;
    QStringList markers;
};
inline constexpr std::size_t browserSignatureCount = 7;
const std::array<BrowserSignature, browserSignatureCount>& browserSignatures(); // the first match wins
// Length of the longest marker, so a folder's path is matched once and each entry only at
// the boundary between the path and its name.
qsizetype longestBrowserMarkerLength();

// Lower-case cache folder name to its owner ("slack" gives "com.tinyspeck.slackmacgap").
const QHash<QString, QString>& cacheFolderOwners();
// Exact bundle identifier to the application's file name ("com.google.Chrome" gives "Google Chrome.app").
const QHash<QString, QString>& knownApplicationNames();

} // namespace corvane::junk
