/*
 * Builds the remove dialog from the view model's footprint and ticks, shows it through a
 * presentation object and turns the answer into a removal. Control runs from present() through the
 * stored callback to confirmRemoval(), which fills the free-space and icon fields, emits confirmed
 * and only then calls the view model. The view model is held through a QPointer and may vanish
 * while the dialog is open, so both steps check it again.
 */
#include "tools/uninstaller/view/ApplicationRemoveConfirmation.h"

#include "platform/system/VolumeSpace.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/uninstaller/HoppingAppsIconCache.h"
#include "tools/uninstaller/view/ApplicationReviewTexts.h"
#include "tools/uninstaller/view/HoppingAppsIcons.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QDir>

namespace corvane {

namespace {

std::optional<qint64> availableBytes(const QString& path)
{
    const std::optional<VolumeSpace> space = readVolumeSpace(path);
    if (!space)
        return std::nullopt;
    // Clamped before the cast: an unsigned count above the qint64 maximum would otherwise turn
    // into a negative number of free bytes.
    return qint64(std::min<quint64>(space->availableBytes, quint64(std::numeric_limits<qint64>::max())));
}

} // namespace

ApplicationRemoveConfirmation::ApplicationRemoveConfirmation(QObject* parent)
    : ApplicationRemoveConfirmation(Environment{}, parent)
{
}

ApplicationRemoveConfirmation::ApplicationRemoveConfirmation(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , presentation_(new LFRemovePresentation(this))
{
    // Only members left unset get the real implementation, so a caller can replace the space
    // reading or the icon cache alone.
    if (!environment_.availableSpace)
        environment_.availableSpace = availableBytes;
    if (!environment_.icons)
        environment_.icons = &HoppingAppsIconCache::shared();
    // confirmsMove() reads the presentation's state directly, so the presentation's change signal
    // is passed on as this property's notification.
    connect(presentation_, &LFRemovePresentation::presentedChanged, this,
            &ApplicationRemoveConfirmation::confirmsMoveChanged);
}

ApplicationRemoveConfirmation::~ApplicationRemoveConfirmation() = default;

LFRemoveDialog::Content ApplicationRemoveConfirmation::content(const AppUninstallerViewModel& viewModel)
{
    const std::optional<ApplicationFootprint> footprint = viewModel.footprint();
    const QSet<QString>& ticked = viewModel.selectedItemIdentifiers();
    // True once the app's own item is ticked, whatever else is; title and detail both take this
    // one answer, so they can't disagree.
    const bool whole = footprint && application_review::wholeApplicationIsSelected(footprint->items, ticked);
    const QString name = footprint ? footprint->application.displayName : QString();

    LFRemoveDialog::Content content;
    content.title = application_review::dialogTitle(footprint.has_value(), name, whole);
    content.detail = application_review::dialogDetail(footprint.has_value(), name, whole, ticked.size());
    content.bytes = viewModel.selectedBytes();
    content.trashDetail = QStringLiteral("Put it back from the Trash if you change your mind.");
    content.illustration = footprint ? LFRemoveIllustration::app(QUrl::fromLocalFile(footprint->application.bundleURL))
                                     : LFRemoveIllustration::none();
    content.defaultMethod = LFRemovalMethod::moveToTrash;
    return content;
}

void ApplicationRemoveConfirmation::setViewModel(AppUninstallerViewModel* viewModel)
{
    if (viewModel == viewModel_)
        return;
    viewModel_ = viewModel;
    Q_EMIT viewModelChanged();
}

QObject* ApplicationRemoveConfirmation::presentationObject() const
{
    return presentation_;
}

bool ApplicationRemoveConfirmation::confirmsMove() const
{
    return presentation_->isPresented();
}

void ApplicationRemoveConfirmation::present()
{
    if (!viewModel_)
        return;
    LFRemovePresentation::PageAnswers answers;
    // The presentation keeps this callback until the user answers; the QPointer turns a late
    // answer into a no-op if this object is gone by then.
    answers.onConfirm = [self = QPointer(this)](LFRemovalMethod method) {
        if (self)
            self->confirmRemoval(method);
    };
    presentation_->present(content(*viewModel_), std::move(answers));
}

void ApplicationRemoveConfirmation::confirmRemoval(LFRemovalMethod method)
{
    if (!viewModel_)
        return;
    const bool permanently = method == LFRemovalMethod::deletePermanently;
    // A move to the Trash clears the value, so hasFreeBefore() can't report a number left over
    // from an earlier permanent delete.
    freeBefore_ = permanently
        ? environment_.availableSpace(environment_.home.isEmpty() ? QDir::homePath() : environment_.home)
        : std::nullopt;
    if (const std::optional<ApplicationFootprint> footprint = viewModel_->footprint()) {
        const QString path = footprint->application.bundleURL;
        // Kept here too: the page shows it after the bundle is gone.
        removedIcon_ = environment_.icons->icon(path);
        removedIconSource_ = HoppingAppsIcons::source(path);
    }
    // Emitted after the fields above are set, because their properties share this signal and
    // bindings reread them at once, and before the removal starts.
    Q_EMIT confirmed();
    // The removal runs on; errors reach the page through the view model's state.
    viewModel_->removeSelectedItems(permanently ? RemovalMode::deletePermanently : RemovalMode::moveToTrash);
}

} // namespace corvane
