#pragma once

#include "tools/lifecycle/RemovedPaths.h"
#include "tools/startup/LoginItemRecord.h"
#include "tools/startup/LoginItemSortOption.h"
#include "tools/startup/StartupItemListViewModel.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <utility>

namespace corvane {

class LoginItemScanning;
class LoginItemRemoving;

// The login-item half of the Startup Items page: the scanned records in the scanner's order,
// the user's ticks and where the feature stands. The scan and the removal run on worker threads;
// at most one of them is the view model's task. A task that was stopped or replaced changes
// nothing when it succeeds or stops; its failure still shows once no other task has taken its
// place, since a removal that has begun runs to its end. GUI thread.
class LoginItemsViewModel : public StartupItemListViewModel {
    Q_OBJECT
    Q_PROPERTY(SortOption sortOption READ sortOptionCase WRITE setSortOptionCase NOTIFY sortOptionChanged)

public:
    // The cases of LoginItemSortOption, in its order.
    enum class SortOption { Name, Location };
    Q_ENUM(SortOption)

    LoginItemsViewModel(std::shared_ptr<const LoginItemScanning> scanner,
                        std::shared_ptr<const LoginItemRemoving> remover, QObject* parent = nullptr);
    ~LoginItemsViewModel() override;

    const QList<LoginItemRecord>& records() const { return records_; }
    int recordCount() const override { return static_cast<int>(records_.size()); }
    // The ticked records, in the order of records(); ticks of no record are ignored.
    QList<LoginItemRecord> selectedRecords() const { return tickedOf(records_); }
    LoginItemSortOption sortOption() const { return sortOption_; }
    void setSortOption(LoginItemSortOption option);
    SortOption sortOptionCase() const { return static_cast<SortOption>(sortOption_); }
    void setSortOptionCase(SortOption option) { setSortOption(static_cast<LoginItemSortOption>(option)); }

    // Each finishes once its outcome is published, or at once when it does nothing. A scan
    // while busy does nothing; a removal with nothing ticked fails at once, even while busy.
    QFuture<void> scan();
    QFuture<void> removeSelected();

    // Lets go of the records whose application or autostart entry another tool removed.
    void forgetRemoved(const RemovedPaths& removed) { forgetCovered(records_, removed); }

    // Ticks or unticks a record; nothing while busy.
    void toggleSelection(const LoginItemRecord& record);
    // The same for the listed record of that id; nothing for an id of no record.
    Q_INVOKABLE void toggleSelectionOf(const QString& recordId);

Q_SIGNALS:
    void sortOptionChanged();

private:
    void setRecords(QList<LoginItemRecord> records) { replaceRecords(records_, std::move(records)); }
    void clearRecords() override { setRecords({}); }
    // Takes the records of these paths out of the list and out of the ticks.
    void dropRecords(const QSet<QString>& ids);

    std::shared_ptr<const LoginItemScanning> scanner_;
    std::shared_ptr<const LoginItemRemoving> remover_;
    QList<LoginItemRecord> records_;
    LoginItemSortOption sortOption_ = LoginItemSortOption::name;
};

} // namespace corvane
