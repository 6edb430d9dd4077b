#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

class SecurityScopedAccess;
struct ResolvedScanRoot;

// A subfolder of the scan root chosen by name.
struct NamedScanFolder {
    QString name; // as given
    QUrl url;

    bool operator==(const NamedScanFolder&) const = default;
};

// The folder `name` directly or further below the root, when it is a real folder there: none
// for a name reached through a symbolic link, one leading out of the root ("../x"), a plain
// file or nothing at all.
std::optional<NamedScanFolder> namedSubfolder(const QString& name, const QUrl& rootUrl);

// Gives back the access each root's resolution started, in order; roots that started none are
// left alone.
void stopSecurityScopedAccess(const QList<ResolvedScanRoot>& roots);
void stopSecurityScopedAccess(const QList<ResolvedScanRoot>& roots, const SecurityScopedAccess& access);

} // namespace corvane
