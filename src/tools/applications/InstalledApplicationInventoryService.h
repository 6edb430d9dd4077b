#pragma once

#include "tools/applications/FolderChildren.h"
#include "tools/applications/InstalledApplicationMetadataResolver.h"
#include "tools/applications/InstalledApplicationSummary.h"
#include "tools/applications/LocalApplicationFileInspector.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>

namespace corvane {

struct ApplicationBundle;

// Whether measuring an application adds its data in the user's Library.
enum class RelatedDataScope { bundleOnly, withLibraryData };

// Lists the applications lying directly inside its roots and measures one application with its
// data. Holds no state between calls and writes nothing; safe to use from several threads.
struct InstalledApplicationInventoryService {
    using FolderLister = std::function<int(const QString& folder, QList<FolderChild>* children)>;

    QStringList applicationRoots; // searched in this order
    QString libraryRoot; // the user's Library folder
    RelatedDataScope relatedData = RelatedDataScope::bundleOnly;
    std::function<QSet<QString>()> runningBundleIdentifiers;
    LocalApplicationFileInspector inspector;
    InstalledApplicationMetadataResolver metadataResolver;
    // Lists a root's visible children; the errno of a failed listing.
    FolderLister listFolder;

    // The production parts: running applications from the process table (an unreadable table
    // counts as nothing running), the production resolver and folder listing.
    static InstalledApplicationInventoryService make(QStringList applicationRoots, QString libraryRoot,
                                                     RelatedDataScope relatedData);

    // Every listed summary has zero sizes and is not calculated; `onDiscovered` gets each as it
    // is made, before the list is sorted by name and then by path. Throws FileReadError when an
    // existing root cannot be listed or an entry in it cannot be read (an entry gone since the
    // listing is passed over); what was discovered stays delivered.
    QList<InstalledApplicationSummary>
    installedApplications(const std::function<void(const InstalledApplicationSummary&)>& onDiscovered = {}) const;

    // The bundle measured (and its Library places when related data is included); none when
    // the bundle cannot be walked or `stop` was asked.
    std::optional<InstalledApplicationSummary> measuredSummary(const InstalledApplicationDescriptor& application,
                                                               const std::stop_token& stop = {}) const;

    // "CFBundleDisplayName" when it is a text, even an empty one, else "CFBundleName", else the
    // file name without its extension.
    static QString applicationDisplayName(const ApplicationBundle& bundle, const QString& bundlePath);
};

} // namespace corvane
