/*
 * Turns the state of a bound view model into worded properties for the page and passes the page's
 * commands back to it. The getters that read the view model keep nothing: they ask it at the
 * moment of the call and hand the answer to the wording functions of updates_page, or use nullopt,
 * 0 or an empty text while none is bound. The cards and the fan's icons are stored instead, and
 * refreshCards() rebuilds both in one pass. setViewModel() ties the view model's signals to the
 * page's own, which tell QML when to read a property again.
 */
#include "InstalledAppUpdaterPageModel.h"

#include "UpdateCardRows.h"
#include "tools/updates/InstalledAppUpdaterPageTexts.h"
#include "ui/LastUsedPhrase.h"
#include "ui/MinuteTick.h"
#include "ui/PhaseName.h"

#include <QUrl>
#include <QVariantMap>

namespace corvane {
namespace {

using UpdaterState = InstalledAppUpdaterViewModel::State;

// Fills in the clock when the caller gave none, so the rest of the class can call
// environment_.now() untested; calling an empty std::function throws. An empty zone is left empty,
// as refreshCards() resolves it on each run.
InstalledAppUpdaterPageModel::Environment updatesPageHost(InstalledAppUpdaterPageModel::Environment given)
{
    if (!given.now)
        given.now = [] { return QDateTime::currentDateTime(); };
    return given;
}

// At most this many icons stand in the banner's fan.
constexpr qsizetype updatesFanIconCount = 3;

} // namespace

InstalledAppUpdaterPageModel::InstalledAppUpdaterPageModel(QObject* parent)
    : InstalledAppUpdaterPageModel(Environment{}, parent)
{
}

// Both list models are made once and never replaced, which lets cards and fanIcons be CONSTANT
// properties: refreshCards() changes their rows, not the pointers. The minute tick belongs to the
// page rather than to a view model, so it is connected here and not in setViewModel().
InstalledAppUpdaterPageModel::InstalledAppUpdaterPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(updatesPageHost(std::move(environment)))
    , cards_(new UpdateCardListModel(this))
    , fanIcons_(ValueRowsModel::forRoles<FanIconRole>(this))
{
    // "checked 5 minutes ago" stays true while the page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this,
            &InstalledAppUpdaterPageModel::lastCheckedAtChanged);
}

InstalledAppUpdaterPageModel::~InstalledAppUpdaterPageModel() = default;

void InstalledAppUpdaterPageModel::setViewModel(InstalledAppUpdaterViewModel* viewModel)
{
    using VM = InstalledAppUpdaterViewModel;
    const bool rebound = viewModel_.rebind(viewModel, [this](VM& model, ViewModelConnections& made) {
        // The state is announced before the result, and the cards are left alone, since their rows
        // are built from the candidates and not from the state.
        made << connect(&model, &VM::stateChanged, this, [this] {
            Q_EMIT stateChanged();
            Q_EMIT resultChanged();
        });
        made << connect(&model, &VM::scanProgressChanged, this, &InstalledAppUpdaterPageModel::progressChanged);
        // refreshCards() ends with cardsChanged, so noMatchText, which needs both the candidate
        // count and the row count, is read again once both are current.
        made << connect(&model, &VM::resultChanged, this, [this] {
            Q_EMIT resultChanged();
            refreshCards();
        });
        made << connect(&model, &VM::lastCheckedAtChanged, this, &InstalledAppUpdaterPageModel::lastCheckedAtChanged);
        // A search or a new order changes the visible cards but not the result, so these two
        // rebuild the cards without announcing resultChanged.
        made << connect(&model, &VM::searchTextChanged, this, &InstalledAppUpdaterPageModel::refreshCards);
        made << connect(&model, &VM::sortChanged, this, &InstalledAppUpdaterPageModel::refreshCards);
    });
    if (!rebound)
        return;
    // A view model may arrive with a result already in it, and its signals tell just of later
    // changes, so everything is built and announced once here. When null has been bound, the same
    // steps empty the cards and bring the properties back to their unbound values.
    refreshCards();
    Q_EMIT viewModelChanged();
    Q_EMIT stateChanged();
    Q_EMIT progressChanged();
    Q_EMIT resultChanged();
    Q_EMIT lastCheckedAtChanged();
}

QString InstalledAppUpdaterPageModel::phase() const
{
    // An unbound page reads as idle. The three states that share the ready phase are told apart by
    // isOpeningUpdaters() and isCompleted().
    const UpdaterState state = viewModel_ ? viewModel_->stateCase() : UpdaterState::idle;
    static const QList<QStringList> aliases{
        {QStringLiteral("ready"), QStringLiteral("openingUpdaters"), QStringLiteral("completed")}};
    return phaseName(QVariant::fromValue(state), aliases);
}

bool InstalledAppUpdaterPageModel::isBusy() const
{
    return viewModel_ && viewModel_->isBusy();
}

bool InstalledAppUpdaterPageModel::isOpeningUpdaters() const
{
    return viewModel_ && viewModel_->stateCase() == UpdaterState::openingUpdaters;
}

bool InstalledAppUpdaterPageModel::isCompleted() const
{
    return viewModel_ && viewModel_->stateCase() == UpdaterState::completed;
}

QString InstalledAppUpdaterPageModel::handOffMessage() const
{
    // The count is read live, but the property notifies with stateChanged, so the page takes up a
    // new count when the state changes.
    return updates_page::handOffMessage(viewModel_ ? viewModel_->completedCount() : 0);
}

bool InstalledAppUpdaterPageModel::hasFoundCount() const
{
    // Tests that a report exists, not what it says: a first report with 0 checked gives true here
    // while foundCount() is still 0, so the count alone cannot tell the two cases apart.
    return viewModel_ && viewModel_->scanProgress();
}

int InstalledAppUpdaterPageModel::foundCount() const
{
    return hasFoundCount() ? viewModel_->scanProgress()->checked : 0;
}

QString InstalledAppUpdaterPageModel::checkingDetail() const
{
    return updates_page::checkingDetail(viewModel_ ? viewModel_->scanProgress() : std::nullopt);
}

bool InstalledAppUpdaterPageModel::hasFraction() const
{
    return updates_page::checkingFraction(viewModel_ ? viewModel_->scanProgress() : std::nullopt).has_value();
}

double InstalledAppUpdaterPageModel::fraction() const
{
    // A 0 can be a real fraction or the lack of one; hasFraction() asks the same function and
    // tells which.
    return updates_page::checkingFraction(viewModel_ ? viewModel_->scanProgress() : std::nullopt).value_or(0);
}

QString InstalledAppUpdaterPageModel::subtitle() const
{
    return updates_page::headerSubtitle(viewModel_ ? viewModel_->result() : std::nullopt, environment_.now());
}

QString InstalledAppUpdaterPageModel::idleTag() const
{
    return updates_page::idleTag(viewModel_ ? viewModel_->lastCheckedAt() : std::nullopt, environment_.now());
}

bool InstalledAppUpdaterPageModel::hasCandidates() const
{
    return candidateCount() > 0;
}

int InstalledAppUpdaterPageModel::candidateCount() const
{
    // Counts the result's candidates, not the visible ones, so the banner and the alerts keep
    // their number while a search narrows the cards. The result is tested first because reading
    // through an empty optional is undefined.
    return viewModel_ && viewModel_->result() ? static_cast<int>(viewModel_->result()->candidates.size()) : 0;
}

bool InstalledAppUpdaterPageModel::sourcesTold() const
{
    return updates_page::sourcesTold(viewModel_ ? viewModel_->result() : std::nullopt);
}

QString InstalledAppUpdaterPageModel::allClearHeadline() const
{
    return updates_page::allClearHeadline(viewModel_ ? viewModel_->result() : std::nullopt);
}

QString InstalledAppUpdaterPageModel::allClearAccent() const
{
    return updates_page::allClearAccent(viewModel_ ? viewModel_->result() : std::nullopt);
}

QString InstalledAppUpdaterPageModel::allClearMessage() const
{
    return updates_page::allClearMessage(viewModel_ ? viewModel_->result() : std::nullopt);
}

QString InstalledAppUpdaterPageModel::unreachableSourcesLine() const
{
    if (!viewModel_ || !viewModel_->result())
        return {};
    return updates_page::unreachableSourcesLine(viewModel_->result()->failedSourceCount,
                                                viewModel_->result()->unreadableSourceCount);
}

QString InstalledAppUpdaterPageModel::noMatchText() const
{
    // The two numbers tell a search that hid everything, such as 5 candidates and 0 cards, from a
    // result with nothing in it, 0 and 0. The rows must be set before this is read, hence its
    // notification by cardsChanged.
    return updates_page::noMatchText(candidateCount(), int(cards_->rowCount()));
}

QString InstalledAppUpdaterPageModel::bannerTitleLead() const
{
    return updates_page::bannerTitleLead(candidateCount());
}

QString InstalledAppUpdaterPageModel::bannerTitleAccent() const
{
    return updates_page::bannerTitleAccent();
}

QString InstalledAppUpdaterPageModel::bannerDetail() const
{
    if (!viewModel_)
        return {};
    return updates_page::bannerDetail(static_cast<int>(viewModel_->appStoreCandidates().size()),
                                      static_cast<int>(viewModel_->ownUpdaterCandidates().size()),
                                      viewModel_->totalDownloadSize());
}

QString InstalledAppUpdaterPageModel::updateAllTitle() const
{
    return updates_page::updateAllButtonTitle(candidateCount());
}

QString InstalledAppUpdaterPageModel::confirmationTitle() const
{
    return updates_page::confirmationTitle(candidateCount());
}

QString InstalledAppUpdaterPageModel::confirmationMessage() const
{
    // An unbound page still gets a worded message, for two counts of 0, where bannerDetail() gives
    // an empty text.
    if (!viewModel_)
        return updates_page::confirmationMessage(0, 0);
    return updates_page::confirmationMessage(static_cast<int>(viewModel_->appStoreCandidates().size()),
                                             static_cast<int>(viewModel_->ownUpdaterCandidates().size()));
}

QList<int> InstalledAppUpdaterPageModel::sortOptions() const
{
    QList<int> sorts;
    for (const updates_page::SortOption& option : updates_page::sortOptions())
        sorts.append(static_cast<int>(option.sort));
    return sorts;
}

QString InstalledAppUpdaterPageModel::sortTitle(int sort) const
{
    // Compares through the same cast that sortOptions() uses to hand the sorts to QML, so each
    // number from there finds its title; a number that is not offered gets an empty text.
    for (const updates_page::SortOption& option : updates_page::sortOptions()) {
        if (static_cast<int>(option.sort) == sort)
            return option.title;
    }
    return {};
}

void InstalledAppUpdaterPageModel::scan()
{
    // The return value is dropped, as the page follows the scan through the signals connected in
    // setViewModel().
    if (viewModel_)
        (void)viewModel_->scan();
}

void InstalledAppUpdaterPageModel::updateAll()
{
    if (viewModel_)
        (void)viewModel_->updateAll();
}

void InstalledAppUpdaterPageModel::update(const QString& candidateID)
{
    if (!viewModel_)
        return;
    // Searches all candidates rather than the visible ones, so a hand-off still works when a
    // search has just hidden its card.
    for (const InstalledAppUpdateCandidate& candidate : viewModel_->allCandidates()) {
        if (candidate.id() == candidateID) {
            (void)viewModel_->update(candidate);
            // Leaving at once also means that nothing of the list is read after update() has run.
            return;
        }
    }
}

// Builds every row anew from the visible candidates, in their order. Without a view model the
// lists stay empty, which clears both models.
void InstalledAppUpdaterPageModel::refreshCards()
{
    QList<UpdateCardRow> rows;
    if (viewModel_) {
        // One time and one zone serve all the rows, so a refresh that runs across midnight cannot
        // word two cards by different days.
        const QDateTime now = environment_.now();
        const QTimeZone zone = environment_.zone.value_or(QTimeZone::systemTimeZone());
        // The note goes by every candidate, so a search never moves it to another card.
        const std::optional<QString> bigOne = updates_page::bigDownloadCandidateID(viewModel_->allCandidates());
        for (const InstalledAppUpdateCandidate& candidate : viewModel_->visibleCandidates()) {
            const InstalledApplicationDescriptor& application = candidate.application;
            UpdateCardRow row;
            row.candidateID = candidate.id();
            row.displayName = application.displayName;
            row.bundleIdentifier = application.bundleIdentifier;
            row.applicationURL = QUrl::fromLocalFile(application.bundleURL).toString();
            row.isOwnUpdater = candidate.source == InstalledAppUpdateSource::vivuvar;
            row.sourceLine =
                updates_page::sourceLine(candidate.source, inlineLastUsedPhrase(candidate.lastOpenedDate, now, zone));
            row.installedVersion = updates_page::installedVersionText(application.version);
            row.availableVersion = candidate.availableVersion;
            row.sizeText = updates_page::downloadSizeText(candidate.downloadSize);
            row.notesSummary = updates_page::notesSummary(candidate.releaseNotes);
            row.notesText = updates_page::notesText(candidate.releaseNotes);
            row.notesTitle = updates_page::notesTitle(candidate.availableVersion);
            row.releasedText = updates_page::releasedText(candidate.releaseDate, zone);
            row.handOffTitle = updates_page::handOffTitle(candidate.source);
            row.handOffSymbol = updates_page::handOffSymbol(candidate.source);
            row.handOffHelp = updates_page::handOffHelp(candidate.source, application.displayName);
            // Compares an optional with a value: an empty bigOne equals no id, so then no card
            // gets the note.
            if (bigOne == candidate.id())
                row.note = updates_page::bigDownloadNote();
            rows.append(row);
        }
    }
    QList<ValueRowsModel::Row> icons;
    // mid() stops at the end of the list, so 2 cards give 2 icons and none give none. The values
    // of each icon must stand in the order of FanIconRole. As the rows are the visible ones, a
    // search or a new order changes the fan too.
    for (const UpdateCardRow& card : std::as_const(rows).mid(0, updatesFanIconCount))
        icons.append({card.candidateID, card.applicationURL, card.bundleIdentifier});
    // Both models are filled before cardsChanged goes out, because noMatchText reads the row count
    // of cards_ in answer to it.
    cards_->setRows(rows);
    fanIcons_->setRows(std::move(icons));
    Q_EMIT cardsChanged();
}

} // namespace corvane
