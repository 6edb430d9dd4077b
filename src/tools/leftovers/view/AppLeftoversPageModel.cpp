/*
 * Turns the leftovers view model into rows, figures and texts for a page, and passes the page's
 * actions back to it. Changes in the view model lead to one refresh, which recomputes the figures,
 * refills the three lists from them and then announces a single change. The page keeps the focus
 * itself, while the free space before a removal is also stored in the view model, so that a page
 * bound later can pick it up. A removal starts only from the answer to the confirmation dialog.
 */
#include "AppLeftoversPageModel.h"

#include "LeftoverRowModels.h"
#include "platform/apps/FileManagerReveal.h"
#include "platform/system/VolumeCapacity.h"
#include "tools/junk/JunkPaths.h"
#include "tools/leftovers/AppLeftoversViewModel.h"
#include "ui/MinuteTick.h"
#include "ui/PhaseName.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QDir>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <utility>

namespace corvane {

using namespace leftovers_page;

namespace {

// The numbers must keep matching the checkbox's order. Mixed leaves the switch and shares the
// final return.
int checkboxState(TickState state)
{
    // LFCheckbox's own order: Off, On, Mixed.
    switch (state) {
    case TickState::off:
        return 0;
    case TickState::on:
        return 1;
    case TickState::mixed:
        break;
    }
    return 2;
}

// Fills in only what the caller left empty. The home folder has to be settled first, because the
// default free-space reader captures a copy of it to choose the volume it asks about.
AppLeftoversPageModel::Environment completed(AppLeftoversPageModel::Environment environment)
{
    if (environment.home.isEmpty())
        environment.home = QDir::homePath();
    if (!environment.freeSpace)
        environment.freeSpace = [home = environment.home] {
            return volumeAvailableCapacity(QUrl::fromLocalFile(home));
        };
    if (!environment.reveal)
        environment.reveal = [](const QStringList& paths) { revealInFileManager(paths); };
    return environment;
}

} // namespace

AppLeftoversPageModel::AppLeftoversPageModel(QObject* parent)
    : AppLeftoversPageModel(Environment{}, parent)
{
}

// The list models and the presentation are children of this object and are destroyed with it. The
// lists stay unfilled until a view model is set.
AppLeftoversPageModel::AppLeftoversPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(completed(std::move(environment)))
    , findings_(new LeftoverFindingListModel(this))
    , items_(new LeftoverItemListModel(this))
    , evidence_(new LeftoverEvidenceListModel(this))
    , presentation_(new LFRemovePresentation(this))
{
    connect(presentation_, &LFRemovePresentation::presentedChanged, this,
            &AppLeftoversPageModel::confirmsRemovalChanged);
    // "1.2 GB · 5 minutes ago" stays true while the start page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &AppLeftoversPageModel::idleTagChanged);
}

AppLeftoversPageModel::~AppLeftoversPageModel() = default;

void AppLeftoversPageModel::setViewModel(AppLeftoversViewModel* viewModel)
{
    // The callback collects every connection it makes in `made`. When `rebind` answers false, the
    // method ends without touching the rows or sending a signal.
    const bool rebound = viewModel_.rebind(viewModel, [this](AppLeftoversViewModel& model, ViewModelConnections& made) {
        // All six signals share one slot, so a step that fires several of them can be folded into
        // a single refresh.
        for (const auto signal : {&AppLeftoversViewModel::stateChanged, &AppLeftoversViewModel::leftoversChanged,
                                  &AppLeftoversViewModel::selectionChanged, &AppLeftoversViewModel::searchTextChanged,
                                  &AppLeftoversViewModel::sortChanged, &AppLeftoversViewModel::removalChanged})
            made << connect(&model, signal, this, &AppLeftoversPageModel::refreshUnlessChanging);
        // The rows and figures are remade once for a change made in several steps.
        made << connect(&model, &AppLeftoversViewModel::changeSettled, this, [this] {
            // Clears the mark before refreshing, and does nothing if no refresh was put off.
            if (std::exchange(refreshPending_, false))
                refresh();
        });
        made << connect(&model, &AppLeftoversViewModel::lastScanChanged, this, &AppLeftoversPageModel::idleTagChanged);
    });
    if (!rebound)
        return;
    // Set directly rather than through `setFreeBefore`, which would write the value back to the
    // view model and stay silent if it were unchanged. Without a view model the value is cleared.
    freeBefore_ = viewModel ? viewModel->freeSpaceBeforeLastRemoval() : std::nullopt;
    Q_EMIT freeBeforeChanged();
    // Comes before `viewModelChanged`, so whoever reacts to that signal already finds the new rows
    // and figures.
    refresh();
    Q_EMIT viewModelChanged();
    Q_EMIT idleTagChanged();
}

QString AppLeftoversPageModel::idleTag() const
{
    return viewModel_ ? viewModel_->lastScanSummary() : QStringLiteral("never checked");
}

// While the view model is in the middle of a change, a signal only leaves a mark. If state,
// leftovers and selection change in one go, three calls end in one refresh once the change
// settles.
void AppLeftoversPageModel::refreshUnlessChanging()
{
    if (viewModel_ && viewModel_->isChanging()) {
        refreshPending_ = true;
        return;
    }
    refresh();
}

// The order counts: the figures come first, because the rows and many of the getters read them.
// Without a view model the figures are empty, and so all three lists are emptied as well.
void AppLeftoversPageModel::refresh()
{
    refreshPending_ = false;
    const QSet<QString> selected = viewModel_ ? viewModel_->selectedItemIdentifiers() : QSet<QString>();
    // `focusedID_` is what was asked for and `figures_.focused` is what came of it; the rest of
    // the class reads the latter.
    figures_ = viewModel_
        ? leftovers_page::figures(viewModel_->visibleLeftovers(), viewModel_->leftovers(), selected, focusedID_)
        : Figures{};
    // Read only after the figures are new, or the rows would mark the previous focus.
    const QString focused = focusedBundleIdentifier();

    QList<LeftoverFindingRow> rows;
    const auto addRows = [&](const QList<AppLeftoverFinding>& list, const QString& section) {
        // The first row takes the heading and leaves an empty string behind for the others. Three
        // removable findings get the headings "The app is gone", "" and "", while each of them
        // carries the section name.
        QString heading = section;
        for (const AppLeftoverFinding& finding : list) {
            rows.append(LeftoverFindingRow{
                finding.bundleIdentifier, finding.displayName,
                rowSubtitle(static_cast<int>(finding.items.size()), finding.assessment.lifecycle),
                byteText(findingBytes(finding)), ghostLetter(finding.displayName), section,
                std::exchange(heading, QString()), finding.assessment.isSelectable(),
                checkboxState(findingTickState(finding, selected)), finding.bundleIdentifier == focused});
        }
    };
    addRows(figures_.removable, QStringLiteral("The app is gone"));
    addRows(figures_.lookOnly, QStringLiteral("Look only"));
    findings_->showRows(rows);

    QList<LeftoverItemRow> itemRows;
    QList<LeftoverEvidenceRow> evidenceRows;
    if (figures_.focused) {
        for (const OwnedApplicationItem& item : figures_.focused->items) {
            itemRows.append(LeftoverItemRow{item.id(), categoryLabel(item.category),
                                            toString(categoryFolderColor(item.category)),
                                            junkDisplayPath(item.candidate.url, environment_.home), item.candidate.url,
                                            paneByteText(item.candidate.allocatedSize), selected.contains(item.id())});
        }
        // The position serves as the row's id, so two pieces of evidence with the same text stay
        // distinct.
        int index = 0;
        for (const LeftoverEvidence& entry : figures_.focused->assessment.evidence)
            evidenceRows.append(
                LeftoverEvidenceRow{QString::number(index++), entry.detail, supportsFinding(entry.strength)});
    }
    // Also run when nothing is focused, which clears the previous finding's items and evidence.
    items_->setRows(itemRows);
    evidence_->setRows(evidenceRows);
    // Sent last, so the page reads figures and lists that belong together.
    Q_EMIT changed();
}

QString AppLeftoversPageModel::phase() const
{
    // No view model counts as idle.
    const auto kind = viewModel_ ? viewModel_->stateKind() : AppLeftoversState::Kind::idle;
    // A removal starting or failing does not change the screen.
    return phaseName(QVariant::fromValue(kind), {{QStringLiteral("ready"), QStringLiteral("cleaning")}});
}

bool AppLeftoversPageModel::isCleaning() const
{
    return viewModel_ && viewModel_->stateKind() == AppLeftoversState::Kind::cleaning;
}

int AppLeftoversPageModel::findingCount() const
{
    return viewModel_ ? viewModel_->leftoverCount() : 0;
}

QString AppLeftoversPageModel::foundCaption() const
{
    return leftovers_page::foundCaption(findingCount());
}

// Asks the same function as `foundNote`, so the flag and the text agree.
bool AppLeftoversPageModel::hasFoundNote() const
{
    return viewModel_ && leftovers_page::foundNote(viewModel_->selectedBytes()).has_value();
}

QString AppLeftoversPageModel::foundNote() const
{
    return viewModel_ ? leftovers_page::foundNote(viewModel_->selectedBytes()).value_or(QString()) : QString();
}

// What is neither selected nor look-only. With 900 bytes in total, 500 selected and 300 look-only,
// 100 remain; with a total of 700 the difference would be -100 and the answer is 0.
qint64 AppLeftoversPageModel::yourCallBytes() const
{
    if (!viewModel_)
        return 0;
    return std::max<qint64>(0, viewModel_->totalBytes() - viewModel_->selectedBytes() - figures_.lookOnlyBytes);
}

QString AppLeftoversPageModel::selectedBytesText() const
{
    return byteText(viewModel_ ? viewModel_->selectedBytes() : 0);
}

// The app count dates from the last refresh, while the bytes are read from the view model at the
// moment of the call.
QString AppLeftoversPageModel::removeButtonTitle() const
{
    return leftovers_page::removeButtonTitle(figures_.selectedAppCount, viewModel_ ? viewModel_->selectedBytes() : 0);
}

QString AppLeftoversPageModel::focusedBundleIdentifier() const
{
    return figures_.focused ? figures_.focused->bundleIdentifier : QString();
}

QString AppLeftoversPageModel::focusedName() const
{
    return figures_.focused ? figures_.focused->displayName : QString();
}

QString AppLeftoversPageModel::focusedLetter() const
{
    return ghostLetter(focusedName());
}

// False when nothing is focused, so callers need no check of their own.
bool AppLeftoversPageModel::focusedSelectable() const
{
    return figures_.focused && figures_.focused->assessment.isSelectable();
}

// With nothing focused, the explanation is asked for as not selectable and of unknown lifecycle.
QString AppLeftoversPageModel::paneExplanation() const
{
    if (!figures_.focused)
        return leftovers_page::paneExplanation(false, LeftoverOwnerLifecycleState::unknown);
    return leftovers_page::paneExplanation(focusedSelectable(), figures_.focused->assessment.lifecycle);
}

// Needs the view model as well as the focus, because the text depends on which items are selected.
QString AppLeftoversPageModel::panePrimary() const
{
    if (!figures_.focused || !viewModel_)
        return {};
    return leftovers_page::panePrimary(*figures_.focused, viewModel_->selectedItemIdentifiers());
}

QString AppLeftoversPageModel::paneSecondary() const
{
    return figures_.focused ? leftovers_page::paneSecondary(*figures_.focused) : QString();
}

QString AppLeftoversPageModel::whyLabel() const
{
    return figures_.focused ? leftovers_page::whyLabel(*figures_.focused) : QString();
}

QString AppLeftoversPageModel::whyExplanation() const
{
    return figures_.focused ? figures_.focused->assessment.explanation : QString();
}

QString AppLeftoversPageModel::outcomeSentence() const
{
    if (!viewModel_)
        return {};
    return leftovers_page::outcomeSentence(viewModel_->completedItemCount(), viewModel_->lastRemovalWasPermanent(),
                                           viewModel_->itemsLeftInTrash(), viewModel_->lastRemovalGoneCount());
}

QObject* AppLeftoversPageModel::presentationObject() const
{
    return presentation_;
}

bool AppLeftoversPageModel::confirmsRemoval() const
{
    return presentation_->isPresented();
}

// Takes any identifier without checking it; the refresh decides whether it leads to a focused
// finding. It also remakes the finding rows, so the old focus mark goes away.
void AppLeftoversPageModel::focus(const QString& bundleIdentifier)
{
    focusedID_ = bundleIdentifier;
    refresh();
}

// Searches all leftovers, not just the visible ones, and ignores an unknown identifier. It returns
// right after the toggle, so the loop never continues over a list the toggle may have changed.
void AppLeftoversPageModel::toggleFinding(const QString& bundleIdentifier)
{
    if (!viewModel_)
        return;
    for (const AppLeftoverFinding& finding : viewModel_->leftovers()) {
        if (finding.bundleIdentifier == bundleIdentifier) {
            viewModel_->toggleFinding(finding);
            return;
        }
    }
}

// Does nothing without a selected app. Title, detail and size are taken once, when the dialog
// opens; the removal itself is started later by the answer.
void AppLeftoversPageModel::present()
{
    if (!viewModel_ || figures_.selectedAppCount == 0)
        return;
    LFRemoveDialog::Content content;
    content.title = dialogTitle(figures_.selectedAppNames);
    content.detail = dialogDetail(static_cast<int>(viewModel_->selectedItemIdentifiers().size()));
    content.bytes = viewModel_->selectedBytes();
    content.trashDetail = QStringLiteral("Put them back from the Trash if an app misses them.");
    content.illustration = LFRemoveIllustration::files({QString(), QString(), QString()});
    content.defaultMethod = LFRemovalMethod::moveToTrash;
    LFRemovePresentation::PageAnswers answers;
    // The removal runs on; the page follows it through the view model's state.
    answers.onConfirm = [self = QPointer<AppLeftoversPageModel>(this)](LFRemovalMethod method) {
        // The answer can arrive after the page is destroyed or its view model is unset; the
        // guarded pointer turns both cases into a no-op.
        if (!self || !self->viewModel_)
            return;
        const bool permanently = method == LFRemovalMethod::deletePermanently;
        // Must be read before the removal starts, or space already freed would be included. Moving
        // to the Trash on the same volume frees nothing, so that method clears the figure left by
        // an earlier removal.
        self->setFreeBefore(permanently ? self->environment_.freeSpace() : std::nullopt);
        self->viewModel_->removeSelectedItems(permanently);
    };
    presentation_->present(std::move(content), std::move(answers));
}

void AppLeftoversPageModel::reveal(const QString& path)
{
    environment_.reveal({path});
}

// An unchanged value sends no signal. A new one is also stored in the view model, where
// `setViewModel` reads it back.
void AppLeftoversPageModel::setFreeBefore(std::optional<qint64> bytes)
{
    if (bytes == freeBefore_)
        return;
    freeBefore_ = bytes;
    if (viewModel_)
        viewModel_->setFreeSpaceBeforeLastRemoval(bytes);
    Q_EMIT freeBeforeChanged();
}

} // namespace corvane
