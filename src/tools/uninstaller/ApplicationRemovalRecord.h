#pragma once

#include "tools/applications/ApplicationRemovalProgress.h"
#include "tools/applications/OwnedApplicationItem.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace corvane {

// What App Uninstaller's removal shows while it runs and on its done page: the progress over the
// items in removal order, the items left in place with their reasons, how many stayed in the
// Trash, whether it deleted for good and whether it failed. GUI thread.
class ApplicationRemovalRecord : public QObject {
    Q_OBJECT

public:
    // Whether this program has Full Disk Access; asked only when a reason depends on it.
    using FullDiskAccess = std::function<bool()>;

    explicit ApplicationRemovalRecord(FullDiskAccess fullDiskAccess, QObject* parent = nullptr);

    const std::optional<ApplicationRemovalProgress>& progress() const { return progress_; }
    bool wasPermanent() const { return wasPermanent_; }
    int itemsLeftInTrash() const { return itemsLeftInTrash_; }
    // Ticked items the removal found already gone.
    int goneItemCount() const { return goneItemCount_; }
    // By the standardized path of each item left in place.
    const QHash<QString, QString>& leftInPlaceReasons() const { return leftInPlaceReasons_; }
    bool failed() const { return failed_; }

    // A new removal: nothing left in place or in the Trash yet, and no failure.
    void begin(bool permanently);
    void setFailed(bool failed);
    void setProgress(std::optional<ApplicationRemovalProgress> progress);
    // The items handled so far, while there is progress to show.
    void setHandled(int handled);
    // The item stayed in place with this error, or, without one, was moved after all.
    void recordLeftInPlace(const OwnedApplicationItem& item, const std::exception_ptr& error);
    void setItemsLeftInTrash(int count);
    void setGoneItemCount(int count);

    // The reason sentence for an item the executor left in place.
    static QString leftInPlaceReason(const std::exception_ptr& error, bool hasFullDiskAccess);

Q_SIGNALS:
    void progressChanged();
    void outcomeChanged();

private:
    FullDiskAccess fullDiskAccess_;
    std::optional<ApplicationRemovalProgress> progress_;
    bool wasPermanent_ = false;
    int itemsLeftInTrash_ = 0;
    int goneItemCount_ = 0;
    QHash<QString, QString> leftInPlaceReasons_;
    bool failed_ = false;
};

} // namespace corvane
