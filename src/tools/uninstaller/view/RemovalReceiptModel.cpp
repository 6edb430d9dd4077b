/*
 * Turns the outcome of a removal, as the view model holds it, into the sentences, counts and
 * headings of the receipt. Binding a view model connects its signals to refresh(), which refills
 * the list of places and then announces one common change. The getters work their answers out anew
 * on each call, so they have no cached text to keep in step. Those that read the residue report
 * first go through hasResidueReport() or leftBehindCount(), which also cover an absent view model.
 */
#include "tools/uninstaller/view/RemovalReceiptModel.h"

#include "platform/apps/FileManagerReveal.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/uninstaller/view/ApplicationReceiptTexts.h"
#include "tools/uninstaller/view/RemovalLeftBehindPlaces.h"

#include <QDir>

namespace corvane {

RemovalReceiptModel::RemovalReceiptModel(QObject* parent)
    : RemovalReceiptModel(QString(), {}, parent)
{
}

// The order of the members matters: homePath_ is declared before places_, so the resolved home
// folder is ready when the list is made from it. The list is a child of this object and goes with
// it.
RemovalReceiptModel::RemovalReceiptModel(const QString& homePath, Reveal reveal, QObject* parent)
    : QObject(parent)
    , homePath_(homePath.isEmpty() ? QDir::homePath() : homePath)
    , reveal_(reveal ? std::move(reveal) : Reveal([](const QStringList& paths) { revealInFileManager(paths); }))
    , places_(new RemovalLeftBehindPlaces(homePath_, this))
{
}

RemovalReceiptModel::~RemovalReceiptModel() = default;

void RemovalReceiptModel::setViewModel(AppUninstallerViewModel* viewModel)
{
    const bool rebound =
        viewModel_.rebind(viewModel, [this](AppUninstallerViewModel& model, ViewModelConnections& made) {
            for (auto signal : {&AppUninstallerViewModel::stateChanged, &AppUninstallerViewModel::removalOutcomeChanged,
                                &AppUninstallerViewModel::residueReportChanged})
                made.append(connect(&model, signal, this, &RemovalReceiptModel::refresh));
        });
    // A refused rebinding changes nothing, so neither signal is sent.
    if (!rebound)
        return;
    // The list is filled before viewModelChanged is sent, so whoever reacts to it finds the places
    // of the new view model.
    refresh();
    Q_EMIT viewModelChanged();
}

void RemovalReceiptModel::refresh()
{
    // Without a report the list is emptied, so the places of an earlier removal do not stay on
    // show.
    if (viewModel_ && viewModel_->residueReport())
        places_->show(viewModel_->residueReport()->remainingVerifiedURLs, viewModel_->leftInPlaceReasons());
    else
        places_->show({}, {});
    Q_EMIT changed();
}

QString RemovalReceiptModel::spinnerText() const
{
    return application_receipt::spinnerText(viewModel_ && viewModel_->lastRemovalWasPermanent());
}

QString RemovalReceiptModel::note() const
{
    // The receipt is read only in the completed state; in other states the note is empty.
    if (!viewModel_ || viewModel_->stateKind() != AppUninstallerState::Kind::completed)
        return {};
    const ApplicationUninstallReceipt& receipt = viewModel_->state().receipt;
    return application_receipt::note(receipt.applicationName, receipt.removedBytes());
}

QString RemovalReceiptModel::trashSentence() const
{
    return viewModel_ ? application_receipt::trashSentence(viewModel_->itemsLeftInTrash()) : QString();
}

bool RemovalReceiptModel::hasResidueReport() const
{
    return viewModel_ && viewModel_->residueReport().has_value();
}

int RemovalReceiptModel::leftBehindCount() const
{
    // Zero stands both for no report and for a report with nothing left; hasResidueReport() tells
    // the two apart.
    return hasResidueReport() ? int(viewModel_->residueReport()->remainingVerifiedURLs.size()) : 0;
}

QString RemovalReceiptModel::leftBehindHeading() const
{
    return leftBehindCount() > 0 ? application_receipt::leftBehindHeading(leftBehindCount()) : QString();
}

QString RemovalReceiptModel::leftBehindClosing() const
{
    return leftBehindCount() > 0 ? application_receipt::leftBehindClosing(leftBehindCount()) : QString();
}

QString RemovalReceiptModel::nothingLeftHeading() const
{
    // Entries of its name were left: the places checked are not empty.
    if (!hasResidueReport() || leftBehindCount() > 0 || !viewModel_->residueReport()->nameOnlyPlaces.isEmpty())
        return {};
    return application_receipt::nothingLeftHeading(unmatchedSentence().isEmpty());
}

QString RemovalReceiptModel::unmatchedSentence() const
{
    if (!hasResidueReport()
        || viewModel_->residueReport()->groupContainerCoverage != ApplicationResidueCoverage::unavailable)
        return {};
    return application_receipt::unmatchedGroupContainersSentence();
}

QString RemovalReceiptModel::nameOnlySentence() const
{
    if (!hasResidueReport())
        return {};
    // The closing slash makes the prefix end at a whole folder name. With the home folder
    // "/Users/a", "/Users/a/Library/Caches/X" becomes "Caches/X", while "/Users/a/Library2/X"
    // stays as it is.
    const QString library = QDir::cleanPath(homePath_ + QStringLiteral("/Library")) + QLatin1Char('/');
    QStringList places;
    for (const QString& place : viewModel_->residueReport()->nameOnlyPlaces)
        places.append(place.startsWith(library) ? place.mid(library.size()) : place);
    return application_receipt::nameOnlySentence(places);
}

QString RemovalReceiptModel::nameOnlyHeading() const
{
    // Places left behind take precedence over entries of the name, and those over the all-clear,
    // so the three headings exclude one another.
    if (!hasResidueReport() || leftBehindCount() > 0)
        return {};
    const qsizetype places = viewModel_->residueReport()->nameOnlyPlaces.size();
    return places > 0 ? application_receipt::nameOnlyHeading(places) : QString();
}

QString RemovalReceiptModel::nothingLeftSentence() const
{
    // A heading that is not empty proves that there is a report, which the next statement reads
    // unchecked.
    if (nothingLeftHeading().isEmpty())
        return {};
    return application_receipt::nothingLeftSentence(int(viewModel_->residueReport()->inspectedLocationCount));
}

QString RemovalReceiptModel::sharedSentence() const
{
    return hasResidueReport() ? application_receipt::sharedSentence(int(viewModel_->residueReport()->sharedItemCount))
                              : QString();
}

void RemovalReceiptModel::showInFinder() const
{
    // A count above zero implies a view model and a report. The whole list is handed over, not
    // just the rows shown.
    if (leftBehindCount() > 0)
        reveal_(viewModel_->residueReport()->remainingVerifiedURLs);
}

} // namespace corvane
