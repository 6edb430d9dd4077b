#pragma once

#include "platform/foundation/DistributionEdition.h"
#include "tools/veviroduz/SpaceMapAppCheck.h"
#include "tools/veviroduz/VevirOduzItem.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class AppUninstallerViewModel;

// What is ticked on the Space Map: each item kept by id with the value it had when it was
// ticked, so ticks outlive folder changes and list reloads, and for each ticked application
// the review that finds what goes with it. Plain state of the view model; GUI thread.
class SpaceMapSelection {
public:
    // The review of one ticked application: its check, the uninstaller that runs it (and later
    // removes the application) and the stop of the check's wait. Made and dropped together.
    struct AppReview {
        SpaceMapAppCheck check;
        std::shared_ptr<AppUninstallerViewModel> remover;
        std::stop_source task;
    };

    explicit SpaceMapSelection(DistributionEdition edition = DistributionEdition::direct)
        : edition_(edition)
    {
    }

    // The user's own files and folders, and applications (which go with their own data) where
    // the edition offers App Uninstaller.
    static bool canSelect(const VevirOduzItem& item, DistributionEdition edition);
    bool canSelect(const VevirOduzItem& item) const { return canSelect(item, edition_); }
    static bool isApplication(const VevirOduzItem& item);
    // The folder an item lies in: its relative path less the last component.
    static QString parentPath(const QString& relativePath);

    bool contains(const QString& id) const { return items_.contains(id); }
    bool isEmpty() const { return ids_.isEmpty(); }
    // In the order they were ticked.
    const QStringList& ids() const { return ids_; }
    std::optional<VevirOduzItem> item(const QString& id) const;

    void tick(const VevirOduzItem& item);
    // Unticks and forgets the application's review; nothing for an id not ticked.
    void untick(const QString& id);
    // The same for many at once, in one pass over the ticks.
    void untick(const QSet<QString>& ids);
    // Unticks everything and forgets every review.
    void clear();

    // The ticked items, largest allocation first, ties in ticking order; sorted and split once per
    // change of the ticks, as the page asks for them many times over with each.
    const QList<VevirOduzItem>& items() const;
    const QList<VevirOduzItem>& applications() const;
    const QList<VevirOduzItem>& filesAndFolders() const;

    // A new review replaces any older one of the id, which is stopped.
    void startReview(const QString& id, std::shared_ptr<AppUninstallerViewModel> remover, std::stop_source task);
    // Stops the review's wait and drops it; a removal that still uses its remover keeps it.
    void forgetReview(const QString& id);
    const AppReview* review(const QString& id) const;
    // Only while the review is still the one of `remover`.
    bool setCheck(const QString& id, const AppUninstallerViewModel* remover, SpaceMapAppCheck check);
    const QHash<QString, AppReview>& reviews() const { return reviews_; }

    // What one ticked item stands for: its ready check's bytes, else the larger of its sizes.
    qint64 bytes(const VevirOduzItem& item) const;
    qint64 totalBytes() const;
    bool isCheckingApplications() const;

private:
    // The ticks as the page reads them, made again only after a change.
    struct Sorted {
        QList<VevirOduzItem> items;
        QList<VevirOduzItem> applications;
        QList<VevirOduzItem> filesAndFolders;
        // The files' and folders' bytes; an application's depend on its check, which changes apart.
        qint64 filesAndFoldersBytes = 0;
    };
    const Sorted& sorted() const;

    DistributionEdition edition_;
    QStringList ids_;
    QHash<QString, VevirOduzItem> items_;
    QHash<QString, AppReview> reviews_;
    mutable std::optional<Sorted> sorted_;
};

} // namespace corvane
