#pragma once

#include "JunkResultsListModels.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "ui/ViewModelBinding.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

struct JunkResultsSections;

// What the System Junk results view keeps while it is on screen (the category in focus, the
// groups opened, whether it asks before starting over) and the words and figures it shows, all
// worked out again from the view model whenever it publishes. It never touches the disk. GUI
// thread.
class JunkResultsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("JunkResultsListModels.h")

    Q_PROPERTY(corvane::JunkCleanupViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(corvane::JunkResultsCategoryListModel* categoryRows READ categoryRows CONSTANT)
    Q_PROPERTY(corvane::JunkResultsGroupListModel* shownGroups READ shownGroups CONSTANT)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool confirmsStartOver READ confirmsStartOver NOTIFY changed)

    // The detail pane.
    // Announced only when another category is shown, so the pane is made anew only then.
    Q_PROPERTY(bool hasShownCategory READ hasShownCategory NOTIFY shownCategoryChanged)
    Q_PROPERTY(
        corvane::JunkCleanupViewModel::Category shownCategory READ shownCategoryValue NOTIFY shownCategoryChanged)
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY changed)
    Q_PROPERTY(QString shownExplanation READ shownExplanation NOTIFY changed)
    Q_PROPERTY(QString shownEffect READ shownEffect NOTIFY changed)
    Q_PROPERTY(QString shownTickedText READ shownTickedText NOTIFY changed)
    Q_PROPERTY(QString shownTotalText READ shownTotalText NOTIFY changed)
    Q_PROPERTY(Safety shownSafety READ shownSafety NOTIFY changed)

    // The summary and the breakdown.
    Q_PROPERTY(qint64 foundBytes READ foundBytes NOTIFY changed)
    Q_PROPERTY(QString foundCaption READ foundCaption NOTIFY changed)
    Q_PROPERTY(bool hasOneClickNote READ hasOneClickNote NOTIFY changed)
    Q_PROPERTY(QString oneClickNote READ oneClickNote NOTIFY changed)
    Q_PROPERTY(qint64 tickedBytes READ tickedBytes NOTIFY changed)
    Q_PROPERTY(qint64 appsAreOpenBytes READ appsAreOpenBytes NOTIFY changed)
    Q_PROPERTY(qint64 yourCallBytes READ yourCallBytes NOTIFY changed)
    Q_PROPERTY(qint64 lookOnlyBytes READ lookOnlyBytes NOTIFY changed)

    // The clean bar.
    Q_PROPERTY(bool nothingTicked READ nothingTicked NOTIFY changed)
    Q_PROPERTY(QString cleanSizeText READ cleanSizeText NOTIFY changed)
    Q_PROPERTY(QString cleanCountText READ cleanCountText NOTIFY changed)
    Q_PROPERTY(QString cleanTitle READ cleanTitle NOTIFY changed)

public:
    enum class Safety { RebuildsItself, LookFirst, LookOnly };
    Q_ENUM(Safety)

    explicit JunkResultsModel(QObject* parent = nullptr);
    ~JunkResultsModel() override;

    JunkCleanupViewModel* viewModel() const { return viewModel_; }
    // Taking a view model applies the folder it holds for this view, if any.
    void setViewModel(JunkCleanupViewModel* viewModel);
    JunkResultsCategoryListModel* categoryRows() const { return categoryRows_; }
    JunkResultsGroupListModel* shownGroups() const { return shownGroups_; }
    bool isBusy() const;
    bool confirmsStartOver() const { return confirmsStartOver_; }

    bool hasShownCategory() const { return shown_.has_value(); }
    std::optional<JunkCleanupCategory> shownCategory() const { return shown_; }
    JunkCleanupViewModel::Category shownCategoryValue() const;
    QString shownTitle() const;
    QString shownExplanation() const;
    QString shownEffect() const;
    QString shownTickedText() const;
    QString shownTotalText() const;
    Safety shownSafety() const;

    qint64 foundBytes() const;
    QString foundCaption() const;
    bool hasOneClickNote() const;
    QString oneClickNote() const;
    qint64 tickedBytes() const;
    qint64 appsAreOpenBytes() const;
    qint64 yourCallBytes() const;
    qint64 lookOnlyBytes() const;

    bool nothingTicked() const;
    QString cleanSizeText() const;
    QString cleanCountText() const;
    QString cleanTitle() const;

    const std::optional<JunkCleanupCategory>& focusedCategory() const { return focused_; }
    const QSet<QString>& expandedGroups() const { return expanded_; }
    // A category's ticked bytes: its section's total and what is ticked of it to clean after
    // quitting.
    qint64 tickedBytes(JunkCleanupCategory category) const;

    // The tick box's look of a selection state, as LFCheckbox's checkState: none off, some
    // mixed, all on.
    Q_INVOKABLE static int checkState(corvane::JunkCleanupViewModel::SelectionState state);

    // A click on a category row.
    Q_INVOKABLE void selectCategory(corvane::JunkCleanupViewModel::Category category);
    // A click on a category's checkbox: ticks all of it unless all of it is ticked.
    Q_INVOKABLE void toggleCategory(corvane::JunkCleanupViewModel::Category category);
    // A group's chevron.
    Q_INVOKABLE void toggleExpanded(const QString& groupId);
    // "Start over": at once while the ticks are the defaults, else after asking.
    Q_INVOKABLE void startOver();
    Q_INVOKABLE void confirmStartOver();
    Q_INVOKABLE void keepResults();
    // Opens the folder the view model holds for this view, clearing it first.
    Q_INVOKABLE void applyPendingFocus();

Q_SIGNALS:
    void viewModelChanged();
    void changed();
    void shownCategoryChanged();

private:
    void refresh();
    const JunkCleanupCategoryResult* shownResult() const;

    ViewModelBinding<JunkCleanupViewModel> viewModel_;
    JunkResultsCategoryListModel* categoryRows_;
    JunkResultsGroupListModel* shownGroups_;
    std::optional<JunkCleanupCategory> focused_;
    std::optional<JunkCleanupCategory> shown_;
    QSet<QString> expanded_;
    bool confirmsStartOver_ = false;
};

// The files of one expanded group: every item, or the first 12 and a line for the rest. GUI
// thread.
class JunkGroupFiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("JunkResultsListModels.h")

    Q_PROPERTY(corvane::JunkCleanupViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY inputChanged)
    Q_PROPERTY(QString groupId READ groupId WRITE setGroupId NOTIFY inputChanged)
    Q_PROPERTY(corvane::JunkFileListModel* files READ files CONSTANT)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString moreText READ moreText NOTIFY changed)

public:
    explicit JunkGroupFiles(QObject* parent = nullptr);

    JunkCleanupViewModel* viewModel() const { return viewModel_; }
    void setViewModel(JunkCleanupViewModel* viewModel);
    QString groupId() const { return groupId_; }
    void setGroupId(const QString& groupId);
    JunkFileListModel* files() const { return files_; }
    bool hasMore() const { return !moreText_.isEmpty(); }
    QString moreText() const { return moreText_; }

Q_SIGNALS:
    void inputChanged();
    void changed();

private:
    void refresh();

    ViewModelBinding<JunkCleanupViewModel> viewModel_;
    QString groupId_;
    JunkFileListModel* files_;
    QString moreText_;
};

} // namespace corvane
