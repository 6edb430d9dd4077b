#pragma once

#include "SimilarPhotoViews.h"

#include "access/AuthorizedScanRoot.h"
#include "platform/foundation/ValueRowsModel.h"
#include "tools/photos/SimilarPhotoGroup.h"
#include "ui/AuthorizedRootsProperty.h"
#include "ui/ViewModelBinding.h"
#include "ui/remove/FreeSpaceBeforeRemoval.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvane {

class LFRemovePresentation;
class SimilarPhotoGroupListModel;
class SimilarPhotosViewModel;

// What the Similar Photos page shows of its view model, worked out again on every change: the
// phase, the sets the filter lets through with the one in the detail, the FOUND header, the
// pills, the toolbar and the action bar; and what the page keeps itself: the set filter, the
// remove dialog, the ignore list sheet and the free space measured before a permanent deletion.
// The page never changes which set the view model has chosen. GUI thread.
class SimilarPhotosPageModel : public QObject, public AuthorizedRootsProperty<SimilarPhotosPageModel> {
    Q_OBJECT
    QML_ELEMENT
    // The row roles share names; QML reaches every enum through its name.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_MOC_INCLUDE("tools/photos/SimilarPhotosViewModel.h")
    Q_MOC_INCLUDE("tools/photos/SimilarPhotoGroupListModel.h")
    Q_MOC_INCLUDE("ui/remove/LFRemovePresentation.h")
    Q_PROPERTY(corvane::SimilarPhotosViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // The folders every scan started here covers; undefined is none.
    Q_PROPERTY(QList<corvane::AuthorizedScanRoot> authorizedRoots READ authorizedRoots WRITE setAuthorizedRoots RESET
                   resetAuthorizedRoots NOTIFY authorizedRootsChanged)
    Q_PROPERTY(corvane::SimilarPhotoViews::Filter setFilter READ setFilter WRITE setSetFilter NOTIFY setFilterChanged)
    Q_PROPERTY(bool showsIgnoreList READ showsIgnoreList WRITE setShowsIgnoreList NOTIFY showsIgnoreListChanged)

    // "idle", "scanning", "loaded" (a removal in progress too), "completed", "failed".
    Q_PROPERTY(QString phaseName READ phaseName NOTIFY changed)
    // The start page's tag: "never checked", or what the last scan could free and how long ago,
    // kept current as the minutes pass.
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY idleTagChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY changed)
    Q_PROPERTY(corvane::SimilarPhotoGroupListModel* visibleSets READ visibleSets CONSTANT)
    Q_PROPERTY(int visibleSetCount READ visibleSetCount NOTIFY changed)
    // Empty when no set shows; the set as the set views take it, and the id of its suggested
    // keeper (empty for none).
    Q_PROPERTY(QString shownSetId READ shownSetId NOTIFY shownSetChanged)
    // Where the shown set stands in visibleSets, for the list to keep it in view; -1 for none.
    Q_PROPERTY(int shownSetRow READ shownSetRow NOTIFY shownSetRowChanged)
    // Told only as the set shown or what it holds changes: the detail works out its grid anew
    // from them.
    Q_PROPERTY(corvane::SimilarSetRecord shownSet READ shownSet NOTIFY shownSetValueChanged)
    Q_PROPERTY(QString shownBestId READ shownBestId NOTIFY shownSetValueChanged)
    // The ticked photos of the shown set, in its order; a list of its own, as the set's detail
    // looks ids up in it, never the whole result's ticks. Told only as it changes.
    Q_PROPERTY(QStringList shownSetSelection READ shownSetSelection NOTIFY shownSetSelectionChanged)
    Q_PROPERTY(bool selectionShortcutsEnabled READ selectionShortcutsEnabled NOTIFY changed)

    // The filter row.
    Q_PROPERTY(QString foundSavingsText READ foundSavingsText NOTIFY changed)
    Q_PROPERTY(QString foundCountsText READ foundCountsText NOTIFY changed)
    Q_PROPERTY(int totalPhotos READ totalPhotosCount NOTIFY changed)
    Q_PROPERTY(int burstCount READ burstCountValue NOTIFY changed)
    // PillRole per pill, in their order.
    Q_PROPERTY(corvane::ValueRowsModel* pills READ pills CONSTANT)

    // The toolbar's menus: PolicyItemRole and SortItemRole per item, in their order.
    Q_PROPERTY(corvane::ValueRowsModel* policyItems READ policyItems CONSTANT)
    Q_PROPERTY(corvane::ValueRowsModel* sortItems READ sortItems CONSTANT)
    Q_PROPERTY(QString policyPhrase READ policyPhrase NOTIFY changed)
    Q_PROPERTY(QString ignoreListItemTitle READ ignoreListItemTitle NOTIFY changed)

    // The action bar.
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY changed)
    Q_PROPERTY(QString selectedBytesText READ selectedBytesText NOTIFY changed)
    Q_PROPERTY(QString selectionLine READ selectionLine NOTIFY changed)
    // "Removing…" from the moment a removal is confirmed.
    Q_PROPERTY(QString removeButtonTitle READ removeButtonTitle NOTIFY changed)
    // The action bar's second line: what to do next, or that the removal runs and how far it is.
    Q_PROPERTY(QString actionNext READ actionNext NOTIFY changed)
    // Something is ticked and no removal runs.
    Q_PROPERTY(bool removalAllowed READ removalAllowed NOTIFY changed)
    Q_PROPERTY(bool isExecuting READ isExecuting NOTIFY changed)
    // How far the running removal is; empty until the photo files were handed over.
    Q_PROPERTY(QString removalProgressLine READ removalProgressLine NOTIFY changed)

    // The scanning and done pages.
    Q_PROPERTY(QString scanningDetail READ scanningDetail NOTIFY changed)
    Q_PROPERTY(QString doneDetail READ doneDetail NOTIFY changed)
    Q_PROPERTY(bool hasDoneNote READ hasDoneNote NOTIFY changed)
    Q_PROPERTY(QString doneNote READ doneNote NOTIFY changed)
    // The home volume's free space before a permanent deletion, when it was measured.
    Q_PROPERTY(bool hasDoneFreeBefore READ hasDoneFreeBefore NOTIFY changed)
    Q_PROPERTY(qint64 doneFreeBefore READ doneFreeBefore NOTIFY changed)
    Q_PROPERTY(bool offersReviewRemaining READ offersReviewRemaining NOTIFY changed)

    // For LFRemovePresenter.
    Q_PROPERTY(QObject* presentation READ presentationObject CONSTANT)
    Q_PROPERTY(bool confirmsMove READ confirmsMove NOTIFY confirmsMoveChanged)

public:
    enum class PillRole {
        filter = Qt::UserRole + 1, // a SimilarPhotoViews::Filter
        title,
        count,
    };
    Q_ENUM(PillRole)
    enum class PolicyItemRole {
        policy = Qt::UserRole + 1,
        title,
    };
    Q_ENUM(PolicyItemRole)
    enum class SortItemRole {
        option = Qt::UserRole + 1,
        title,
    };
    Q_ENUM(SortItemRole)

    // The host behind the page; fields left empty take the application's own.
    struct Environment {
        std::function<std::optional<qint64>()> freeSpace; // of the current user's home volume
    };

    explicit SimilarPhotosPageModel(QObject* parent = nullptr);
    SimilarPhotosPageModel(Environment environment, QObject* parent = nullptr);
    ~SimilarPhotosPageModel() override;

    SimilarPhotosViewModel* viewModel() const { return viewModel_; }
    void setViewModel(SimilarPhotosViewModel* viewModel);
    SimilarPhotoViews::Filter setFilter() const { return setFilter_; }
    void setSetFilter(SimilarPhotoViews::Filter filter);
    bool showsIgnoreList() const { return showsIgnoreList_; }
    void setShowsIgnoreList(bool shows);

    QString phaseName() const;
    QString idleTag() const;
    bool hasGroups() const;
    SimilarPhotoGroupListModel* visibleSets() const { return visibleSets_; }
    int visibleSetCount() const;
    QString shownSetId() const { return shownSetId_; }
    int shownSetRow() const { return shownSetRow_; }
    // An empty record while no set is shown.
    SimilarSetRecord shownSet() const;
    QString shownBestId() const;
    QStringList shownSetSelection() const;
    bool selectionShortcutsEnabled() const;

    QString foundSavingsText() const;
    QString foundCountsText() const;
    int totalPhotosCount() const;
    int burstCountValue() const;
    ValueRowsModel* pills() const { return pills_; }
    ValueRowsModel* policyItems() const { return policyItems_; }
    ValueRowsModel* sortItems() const { return sortItems_; }
    QString policyPhrase() const;
    QString ignoreListItemTitle() const;

    int tickedCount() const;
    QString selectedBytesText() const;
    QString selectionLine() const;
    QString removeButtonTitle() const;
    QString actionNext() const;
    bool removalAllowed() const;
    bool isExecuting() const;
    QString removalProgressLine() const;

    QString scanningDetail() const;
    QString doneDetail() const;
    bool hasDoneNote() const;
    QString doneNote() const;
    bool hasDoneFreeBefore() const;
    qint64 doneFreeBefore() const;
    bool offersReviewRemaining() const;
    const std::optional<qint64>& freeBefore() const { return freeBefore_.measured(); }

    LFRemovePresentation* presentation() const { return presentation_; }
    QObject* presentationObject() const;
    bool confirmsMove() const;

    // A scan of the page's folders: the idle page's action, the error panel's retry, "Rescan".
    Q_INVOKABLE void startScan();
    // The remove button: the dialog for what is ticked, over every set.
    Q_INVOKABLE void presentRemoval();
    // What the dialog's answer does: the free space first when deleting for good, then the removal.
    void confirmRemoval(LFRemovalMethod method);
    // "Keep this one instead": the photo unticked, then the keeper it replaces ticked when the set
    // still has another photo unticked.
    Q_INVOKABLE void keepInstead(const QString& photoId, const QString& keeperId, const QString& groupId);
    // A band or Shift-click in the shown set's detail: exactly these photos of the set ticked
    // (less its best when they are all of it); the ticks of every other set stay.
    Q_INVOKABLE void applySetSelection(const QStringList& photoIds);
    // The ticked photos of a set. A binding that shows it reads tickedCount too, so it follows
    // the ticks.
    Q_INVOKABLE int tickedCountIn(const corvane::SimilarSetRecord& group) const;
    // The list column's width in a split this wide, and whether the filter row fits on one line.
    Q_INVOKABLE double listColumnWidth(double splitWidth) const;
    Q_INVOKABLE bool filterRowFitsOneLine(double headerWidth, double pillsWidth, double availableWidth) const;
    // The alert "Photos changed after scanning" closing, by any means.
    Q_INVOKABLE void clearSafetyMessage();

Q_SIGNALS:
    void viewModelChanged();
    void idleTagChanged();
    void authorizedRootsChanged();
    void setFilterChanged();
    void showsIgnoreListChanged();
    void changed();
    void shownSetChanged();
    void shownSetValueChanged();
    void shownSetSelectionChanged();
    void shownSetRowChanged();
    void confirmsMoveChanged();

private:
    void refresh();
    void refreshPills();
    // Tells of the shown set's ticks once they differ from those last told.
    void refreshShownSelection();

    Environment environment_;
    ViewModelBinding<SimilarPhotosViewModel> viewModel_;
    SimilarPhotoViews::Filter setFilter_ = SimilarPhotoViews::Filter::all;
    bool showsIgnoreList_ = false;
    SimilarPhotoGroupListModel* visibleSets_;
    ValueRowsModel* pills_;
    ValueRowsModel* policyItems_;
    ValueRowsModel* sortItems_;
    LFRemovePresentation* presentation_;
    // The view model's sets as last shown, and the positions of those listed.
    std::shared_ptr<const std::vector<SimilarPhotoGroup>> visibleGroups_;
    std::vector<std::size_t> visiblePositions_;
    int burstCount_ = 0; // of the searched sets
    const SimilarPhotoGroup* shown_ = nullptr; // in visibleGroups_
    std::optional<SimilarPhotoGroup> shownValue_; // the shown set as last told
    QStringList shownSelection_; // its ticks as last told
    QString shownSetId_;
    int shownSetRow_ = -1;
    QString searchText_; // the search the chosen set was last kept visible for
    FreeSpaceBeforeRemoval freeBefore_;
};

} // namespace corvane
