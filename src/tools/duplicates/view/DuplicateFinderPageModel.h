#pragma once

#include "access/AuthorizedScanRoot.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ValueRowsModel.h"
#include "tools/duplicates/DuplicateFinderViewModel.h"
#include "tools/duplicates/DuplicateFolderPair.h"
#include "tools/duplicates/DuplicateGroup.h"
#include "tools/duplicates/view/DuplicateGroupRecord.h"
#include "tools/duplicates/view/DuplicateViewMode.h"
#include "ui/AuthorizedRootsProperty.h"
#include "ui/ViewModelBinding.h"
#include "ui/remove/FreeSpaceBeforeRemoval.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace corvane {

// What the Duplicates page keeps while it is on screen and the words and figures it shows: the
// stored view mode, the pills, the folder pairs, the group in detail, the action bar, the remove
// dialog with the free space before a permanent deletion, the done page and the ignore list. It
// acts only through the view model. GUI thread.
class DuplicateFinderPageModel : public QObject, public AuthorizedRootsProperty<DuplicateFinderPageModel> {
    Q_OBJECT
    QML_ELEMENT
    // The row roles share names; QML reaches every enum through its name.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

    Q_PROPERTY(corvane::DuplicateFinderViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(corvane::UserDefaults* defaults READ defaults WRITE setDefaults NOTIFY defaultsChanged)
    // The folders a scan may read, as the shell hands them over; undefined is none.
    Q_PROPERTY(QList<corvane::AuthorizedScanRoot> authorizedRoots READ authorizedRoots WRITE setAuthorizedRoots RESET
                   resetAuthorizedRoots NOTIFY authorizedRootsChanged)
    Q_PROPERTY(corvane::LFRemovePresentation* removal READ removal CONSTANT)

    Q_PROPERTY(ViewMode viewMode READ viewMode WRITE setViewMode NOTIFY viewModeChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY groupsChanged)
    Q_PROPERTY(QString filesSummary READ filesSummary NOTIFY groupsChanged)
    // The start page's tag: "never checked", or what the last scan found and when, kept current
    // as the minutes pass.
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY idleTagChanged)
    // PillRole per pill.
    Q_PROPERTY(corvane::ValueRowsModel* categoryPills READ categoryPills CONSTANT)
    Q_PROPERTY(QString policyPhrase READ policyPhrase NOTIFY policyChanged)
    // PolicyItemRole per item of the auto-select menu.
    Q_PROPERTY(corvane::ValueRowsModel* policyItems READ policyItems CONSTANT)

    // The ticked copies of the group shown in detail, in its order; a list of its own, as the
    // detail looks ids up in it, never the whole result's ticks.
    Q_PROPERTY(QStringList shownGroupSelection READ shownGroupSelection NOTIFY shownGroupSelectionChanged)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString tickedBytesText READ tickedBytesText NOTIFY selectionChanged)
    // The action bar's first line after the bytes, or the hint while nothing is ticked.
    Q_PROPERTY(QString actionLead READ actionLead NOTIFY actionLeadChanged)
    // "Removing…" from the moment a removal is confirmed.
    Q_PROPERTY(QString removeButtonTitle READ removeButtonTitle NOTIFY actionBarChanged)
    // The action bar's second line (duplicateActionNext).
    Q_PROPERTY(QString actionNext READ actionNext NOTIFY actionBarChanged)
    Q_PROPERTY(bool removalAllowed READ removalAllowed NOTIFY removalAllowedChanged)

    Q_PROPERTY(bool hasShownGroup READ hasShownGroup NOTIFY shownGroupChanged)
    Q_PROPERTY(corvane::DuplicateGroupRecord shownGroup READ shownGroup NOTIFY shownGroupChanged)
    Q_PROPERTY(QString shownGroupId READ shownGroupId NOTIFY shownGroupChanged)
    // Its row in the list, which keeps it in view; -1 for none.
    Q_PROPERTY(int shownGroupRow READ shownGroupRow NOTIFY shownGroupChanged)

    // PairRole per listed pair.
    Q_PROPERTY(corvane::ValueRowsModel* pairRows READ pairRows CONSTANT)
    Q_PROPERTY(int singleCopyCount READ singleCopyCount NOTIFY pairsChanged)
    Q_PROPERTY(QString singleCopiesText READ singleCopiesText NOTIFY pairsChanged)
    // The folders view's headline, its serif accent and the note in place of an empty pair list.
    Q_PROPERTY(QString foldersHeadline READ foldersHeadline NOTIFY pairsChanged)
    Q_PROPERTY(QString foldersAccent READ foldersAccent NOTIFY pairsChanged)
    Q_PROPERTY(QString foldersListNote READ foldersListNote NOTIFY pairsChanged)

    // The sub-page: "idle", "scanning", "loaded" (also while a removal runs), "completed" or
    // "failed".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool executing READ executing NOTIFY phaseChanged)
    // How far the running removal is; empty until the remover took the copies.
    Q_PROPERTY(QString removalProgressLine READ removalProgressLine NOTIFY removalProgressLineChanged)
    Q_PROPERTY(bool shortcutsEnabled READ shortcutsEnabled NOTIFY shortcutsEnabledChanged)
    // The scan depth: Deep Scan rather than Recommended.
    Q_PROPERTY(bool deepScan READ deepScan WRITE setDeepScan NOTIFY scanModeChanged)
    Q_PROPERTY(QString scanModeTitle READ scanModeTitle NOTIFY scanModeChanged)
    Q_PROPERTY(QString depthHelp READ depthHelp NOTIFY scanModeChanged)

    Q_PROPERTY(QString doneDetail READ doneDetail NOTIFY doneChanged)
    Q_PROPERTY(bool hasDoneNote READ hasDoneNote NOTIFY doneChanged)
    Q_PROPERTY(QString doneNote READ doneNote NOTIFY doneChanged)
    // The home volume's free space before a permanent deletion, when it was measured.
    Q_PROPERTY(bool hasFreeBefore READ hasFreeBefore NOTIFY doneChanged)
    Q_PROPERTY(qint64 freeBefore READ freeBefore NOTIFY doneChanged)
    Q_PROPERTY(bool offersReviewRemaining READ offersReviewRemaining NOTIFY groupsChanged)

    Q_PROPERTY(QString ignoreListMenuTitle READ ignoreListMenuTitle NOTIFY ignoreRulesChanged)
    // IgnoreRuleRole per rule, in the list's order.
    Q_PROPERTY(corvane::ValueRowsModel* ignoreRuleRows READ ignoreRuleRows CONSTANT)
    Q_PROPERTY(QString ruleCountText READ ruleCountText NOTIFY ignoreRulesChanged)

public:
    enum class ViewMode { Folders, Files };
    Q_ENUM(ViewMode)

    enum class PillRole {
        category = Qt::UserRole + 1,
        title,
        count,
        isOn,
    };
    Q_ENUM(PillRole)
    enum class PolicyItemRole {
        policy = Qt::UserRole + 1,
        title,
    };
    Q_ENUM(PolicyItemRole)
    enum class PairRole {
        pairId = Qt::UserRole + 1,
        keepFolder,
        removeFolder,
        keepLabel,
        removeLabel,
        keepKind,
        removeKind,
        title,
        subtitle,
        extensions, // at most five
        moreText,
        sizeText,
        copiesText,
        keepRevealTitle,
        removeRevealTitle,
        checkState, // LFCheckbox's: 0 off, 1 on, 2 mixed
    };
    Q_ENUM(PairRole)
    enum class IgnoreRuleRole {
        ruleId = Qt::UserRole + 1,
        isGroup,
        symbol,
        displayName,
        detail,
        kindWord,
    };
    Q_ENUM(IgnoreRuleRole)

    // How the page reaches the host; each left empty takes the application's own.
    struct Environment {
        QString home; // the user's home folder
        std::function<std::optional<qint64>()> homeFreeSpace; // volumeAvailableCapacity of the home
        std::function<void(const QStringList& paths)> reveal; // revealInFileManager
    };

    explicit DuplicateFinderPageModel(QObject* parent = nullptr);
    explicit DuplicateFinderPageModel(Environment environment, QObject* parent = nullptr);
    ~DuplicateFinderPageModel() override;

    DuplicateFinderViewModel* viewModel() const { return viewModel_; }
    void setViewModel(DuplicateFinderViewModel* viewModel);
    UserDefaults* defaults() const { return defaults_; }
    void setDefaults(UserDefaults* defaults);
    LFRemovePresentation* removal() const { return removal_; }

    ViewMode viewMode() const;
    void setViewMode(ViewMode mode);
    bool hasGroups() const;
    QString filesSummary() const;
    QString idleTag() const;
    ValueRowsModel* categoryPills() const { return categoryPills_; }
    QString policyPhrase() const;
    ValueRowsModel* policyItems() const { return policyItems_; }
    QStringList shownGroupSelection() const;
    int tickedCount() const;
    QString tickedBytesText() const;
    QString actionLead() const;
    QString removeButtonTitle() const;
    QString actionNext() const;
    bool removalAllowed() const;
    bool hasShownGroup() const;
    // An empty record while no group is shown.
    DuplicateGroupRecord shownGroup() const;
    QString shownGroupId() const;
    int shownGroupRow() const;
    ValueRowsModel* pairRows() const { return pairRows_; }
    int singleCopyCount() const { return singleCopyCount_; }
    QString singleCopiesText() const;
    QString foldersHeadline() const;
    QString foldersAccent() const;
    QString foldersListNote() const;
    QString phase() const;
    bool executing() const;
    QString removalProgressLine() const;
    bool shortcutsEnabled() const;
    bool deepScan() const;
    void setDeepScan(bool deep);
    QString scanModeTitle() const;
    QString depthHelp() const;
    QString doneDetail() const;
    bool hasDoneNote() const;
    QString doneNote() const;
    bool hasFreeBefore() const;
    qint64 freeBefore() const;
    bool offersReviewRemaining() const;
    QString ignoreListMenuTitle() const;
    ValueRowsModel* ignoreRuleRows() const { return ignoreRuleRows_; }
    QString ruleCountText() const;

    // "Scan for duplicates", "Try Again" and "Rescan": a scan of the page's folders.
    Q_INVOKABLE void startScan();
    // The Remove button: shows the remove dialog for the ticked copies.
    Q_INVOKABLE void requestRemoval();
    // A pair row's tick: ticks the rest of its copies, or unticks them all once all are ticked.
    Q_INVOKABLE void togglePair(const QString& pairId);
    // A pair row's "Review": the first group holding one of its copies, group by group, on
    // every category; the ticks stay.
    Q_INVOKABLE void reviewPair(const QString& pairId);
    // A pill.
    Q_INVOKABLE void chooseCategory(int category);
    // The auto-select menu and Deselect All: the policy over every group.
    Q_INVOKABLE void choosePolicy(int policy);
    // Deselect All.
    Q_INVOKABLE void deselectAll();
    // The selection shortcuts; nothing while they are off.
    Q_INVOKABLE void selectAllShortcut();
    Q_INVOKABLE void clearSelectionShortcut();
    // A marquee or Shift-click in the group detail: exactly these copies of the shown group
    // ticked; the ticks of every other group stay.
    Q_INVOKABLE void applySelection(const QStringList& itemIds);
    // A group row's "Ignore This Group" and a copy card's "Ignore This Location".
    Q_INVOKABLE void ignoreGroup(const corvane::DuplicateGroupRecord& group);
    Q_INVOKABLE void ignoreLocation(const corvane::DuplicateCopyRecord& copy);
    // The group at `row` of the filtered list, as the group rows take it; empty past the end.
    Q_INVOKABLE corvane::DuplicateGroupRecord filteredGroup(int row) const;
    // A pair row's context menu.
    Q_INVOKABLE void revealFolder(const QString& path);

Q_SIGNALS:
    void viewModelChanged();
    void removalProgressLineChanged();
    void defaultsChanged();
    void idleTagChanged();
    void authorizedRootsChanged();
    void viewModeChanged();
    void groupsChanged();
    void policyChanged();
    void selectionChanged();
    void shownGroupSelectionChanged();
    void actionLeadChanged();
    void actionBarChanged();
    void removalAllowedChanged();
    void shownGroupChanged();
    void pairsChanged();
    void phaseChanged();
    void shortcutsEnabledChanged();
    void scanModeChanged();
    void doneChanged();
    void ignoreRulesChanged();

private:
    void refreshPills();
    // The listed pairs and their rows, their tick states those of `ticks`.
    struct PairListing {
        std::vector<DuplicateFolderPair> listed;
        int singleCopies = 0;
        QList<ValueRowsModel::Row> rows;
        QSet<QString> ticks;
    };
    static PairListing pairListing(const std::vector<DuplicateFolderPair>& pairs, const QString& home,
                                   const QSet<QString>& ticks);
    void refreshPairs();
    void refreshPairsInBackground();
    void showPairs(PairListing listing);
    void refreshPairStates();
    void refreshIgnoreRules();
    // Tells of the group shown once it, what it holds or its row differs from what was last told:
    // the detail and the list follow it.
    void refreshShownGroup();
    const DuplicateFolderPair* pairWithId(const QString& pairId) const;
    void stateDidChange();

    Environment environment_;
    ViewModelBinding<DuplicateFinderViewModel> viewModel_;
    QPointer<UserDefaults> defaults_;
    LFRemovePresentation* removal_;
    QMetaObject::Connection defaultsConnection_;
    ValueRowsModel* categoryPills_;
    ValueRowsModel* policyItems_;
    ValueRowsModel* pairRows_;
    ValueRowsModel* ignoreRuleRows_;
    std::vector<DuplicateFolderPair> listedPairs_;
    int singleCopyCount_ = 0;
    // Counts the listings asked for: only the latest is shown.
    quint64 pairListingsAsked_ = 0;
    bool pairListingPending_ = false;
    FreeSpaceBeforeRemoval freeBefore_;
    std::optional<DuplicateGroup> shownValue_;
    int shownRow_ = -1;
};

} // namespace corvane
