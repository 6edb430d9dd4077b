/*
 * Derives each value the review pane shows from the view model on demand and keeps no copy of
 * them. Four view model signals lead to refresh(), which first updates the row model and then
 * emits changed, so bindings read the getters again. Getters that need the footprint go through
 * shown(), which is true only when a view model exists and its state is ready; otherwise they give
 * empty, false or zero-based results. The wording itself comes from the application_review
 * functions.
 */
#include "tools/uninstaller/view/ApplicationReview.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/uninstaller/view/ApplicationReviewRows.h"
#include "tools/uninstaller/view/ApplicationReviewTexts.h"

#include <QDir>

namespace corvane {

ApplicationReview::ApplicationReview(QObject* parent)
    : ApplicationReview(QString(), {}, parent)
{
}

ApplicationReview::ApplicationReview(const QString& homePath, Now now, QObject* parent)
    : QObject(parent)
    , now_(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); }))
    , rows_(new ApplicationReviewRows(homePath.isEmpty() ? QDir::homePath() : homePath, this))
{
}

ApplicationReview::~ApplicationReview() = default;

void ApplicationReview::setViewModel(AppUninstallerViewModel* viewModel)
{
    if (viewModel == viewModel_)
        return;
    // The old connections go first, or a replaced view model would keep triggering refresh(). On
    // the first call the handles are default-made and disconnecting them does nothing.
    for (QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    viewModel_ = viewModel;
    if (viewModel_) {
        connections_[0] =
            connect(viewModel_, &AppUninstallerViewModel::stateChanged, this, &ApplicationReview::refresh);
        connections_[1] =
            connect(viewModel_, &AppUninstallerViewModel::selectionChanged, this, &ApplicationReview::refresh);
        connections_[2] =
            connect(viewModel_, &AppUninstallerViewModel::quittingChanged, this, &ApplicationReview::refresh);
        connections_[3] =
            connect(viewModel_, &AppUninstallerViewModel::lastUsedDatesChanged, this, &ApplicationReview::refresh);
    }
    // Runs for a null view model too: shown() is then false, so the rows are cleared. The contents
    // are current before viewModelChanged is emitted.
    refresh();
    Q_EMIT viewModelChanged();
}

void ApplicationReview::refresh()
{
    // The footprint is read only behind shown(). Rows are updated before changed is emitted, so a
    // handler sees rows and texts from the same state.
    if (shown())
        rows_->show(viewModel_->state().footprint.items, viewModel_->selectedItemIdentifiers());
    else
        rows_->clear();
    Q_EMIT changed();
}

bool ApplicationReview::shown() const
{
    return viewModel_ && viewModel_->stateKind() == AppUninstallerState::Kind::ready;
}

QString ApplicationReview::applicationName() const
{
    return shown() ? viewModel_->state().footprint.application.displayName : QString();
}

QString ApplicationReview::bundlePath() const
{
    return shown() ? viewModel_->state().footprint.application.bundleURL : QString();
}

QString ApplicationReview::infoLine() const
{
    if (!shown())
        return {};
    const ApplicationFootprint& footprint = viewModel_->state().footprint;
    return application_review::infoLine(footprint.application.version, footprint.items);
}

QString ApplicationReview::totalText() const
{
    return shown() ? formatByteCount(viewModel_->state().footprint.allocatedSize) : QString();
}

QString ApplicationReview::stickyNote() const
{
    if (!shown())
        return {};
    const auto& dates = viewModel_->lastUsedDates();
    const auto found = dates.constFind(viewModel_->state().footprint.application.bundleURL);
    // Dates are keyed by bundle path. An app without an entry is passed on as unknown, which
    // yields no note rather than counting as unused.
    return application_review::stickyNote(found == dates.cend() ? std::nullopt : std::optional(*found), now_());
}

QString ApplicationReview::advisoryLine() const
{
    return shown() ? application_review::advisoryLine(viewModel_->state().footprint.advisories.size()) : QString();
}

bool ApplicationReview::isRunning() const
{
    return shown() && viewModel_->state().footprint.application.isRunning;
}

bool ApplicationReview::isQuitting() const
{
    // Needs no ready state, unlike isRunning(): quitting is asked of the view model whatever it is
    // showing.
    return viewModel_ && viewModel_->isQuittingApplication();
}

bool ApplicationReview::quitDidNotFinish() const
{
    return viewModel_ && viewModel_->quitDidNotFinish();
}

bool ApplicationReview::canQuit() const
{
    // The order matters: isRunning() includes shown(), so the view model is known to exist by the
    // time its footprint is read on the right.
    return isRunning() && !isQuitting()
        && viewModel_->state().footprint.application.bundleIdentifier != viewModel_->ownBundleIdentifier();
}

QString ApplicationReview::openSentence() const
{
    return application_review::openSentence(applicationName());
}

QString ApplicationReview::didNotQuitSentence()
{
    return application_review::didNotQuitSentence();
}

QString ApplicationReview::quitButtonTitle() const
{
    return application_review::quitButtonTitle(applicationName(), isQuitting());
}

bool ApplicationReview::wholeApplicationIsSelected() const
{
    return shown()
        && application_review::wholeApplicationIsSelected(viewModel_->state().footprint.items,
                                                          viewModel_->selectedItemIdentifiers());
}

bool ApplicationReview::hasSelection() const
{
    return shown() && !viewModel_->selectedItemIdentifiers().isEmpty();
}

QString ApplicationReview::removeButtonTitle() const
{
    // Works without a ready footprint as well: the selection then counts as partial, and without a
    // view model the size is 0.
    return application_review::removeButtonTitle(wholeApplicationIsSelected(),
                                                 viewModel_ ? viewModel_->selectedBytes() : 0);
}

double ApplicationReview::segmentWidth(double barWidth, qint64 itemSize) const
{
    // With nothing shown the total is 0, which barSegmentWidth() raises to 1 before dividing.
    return application_review::barSegmentWidth(barWidth, itemSize,
                                               shown() ? viewModel_->state().footprint.allocatedSize : 0);
}

} // namespace corvane
