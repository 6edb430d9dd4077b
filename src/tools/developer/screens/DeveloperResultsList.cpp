/*
 * Builds the rows of the results list and the places of the shown finding from a
 * DeveloperFilesViewState, and passes focus changes, ticks and pins back to it. The state's
 * changed signal runs refresh(), which asks the state for the shown row, builds both lists and
 * hands them to their models. The toggle methods alter no row themselves: the rows follow when the
 * state signals a change. Place texts and presentations are cached for as long as the state holds
 * the same shared list of findings, and long lists get part of their date phrases from a worker.
 */
#include "tools/developer/screens/DeveloperResultsList.h"

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/EnumRoleNames.h"
#include "platform/foundation/OptionalRecordField.h"
#include "platform/foundation/RelativeDateTimePhrase.h"
#include "platform/foundation/ValueRowsModel.h"
#include "tools/developer/screens/DeveloperPlaceListModel.h"
#include "tools/developer/screens/DeveloperPlaceNote.h"
#include "tools/developer/screens/DeveloperToolPresentation.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/simulators/SimulatorManagementViewModel.h"

#include <QTimeZone>

namespace corvane {

namespace {

// The places whose dates are phrased at once, in the list's order: more than its pane shows.
// The rest are phrased on a worker and reach their rows a moment later, long before a person
// scrolls that far; over thousands of places the phrases took most of the results' first build.
constexpr qsizetype placesPhrasedAtOnce = 40;

int toolNumber(DeveloperTool tool)
{
    return static_cast<int>(tool);
}

// A presentation without tools counts as the generic tool, so a row has a tool number in either
// case.
int firstTool(const DeveloperToolPresentation& presentation)
{
    return toolNumber(presentation.tools.isEmpty() ? DeveloperTool::generic : presentation.tools.first());
}

} // namespace

// Runs on the GUI thread for the first places and on a worker for the rest, so it must work from
// its arguments alone. A place without a date gets just its item count.
QString placeDetailLine(const DeveloperCleanupBreakdown& place, const QDateTime& now)
{
    QString line = countedNoun(place.itemCount, QStringLiteral("item"));
    if (place.lastModifiedDate)
        line += QStringLiteral(" \u00B7 last used ") + relativeDateTimePhrase(*place.lastModifiedDate, now);
    return line;
}

// The clock is kept as a function and asked once for each filling of the place texts, so the
// places of one finding are phrased against the same moment.
DeveloperResultsList::DeveloperResultsList(QObject* parent)
    : QObject(parent)
    , rows_(ValueRowsModel::forRoles<RowRole>(this))
    , places_(new DeveloperPlaceListModel(enumRoleNames<PlaceRole>(), this))
    , now_([] { return QDateTime::currentDateTime(); })
{
}

DeveloperResultsList::~DeveloperResultsList() = default;

void DeveloperResultsList::setState(DeveloperFilesViewState* state)
{
    if (state_ == state)
        return;
    // A former state left connected would go on triggering refresh() for a list that now reads
    // another state. On the first call the connection is empty, and disconnecting it does nothing.
    disconnect(stateConnection_);
    state_ = state;
    if (state_)
        stateConnection_ = connect(state_, &DeveloperFilesViewState::changed, this, &DeveloperResultsList::refresh);
    // Sent before refresh(), so a directly connected listener can already read the new state but
    // still finds the former rows and shown row here.
    Q_EMIT stateChanged();
    refresh();
}

QAbstractItemModel* DeveloperResultsList::rows() const
{
    return rows_;
}

QAbstractItemModel* DeveloperResultsList::places() const
{
    return places_;
}

bool DeveloperResultsList::hasRuntimeImages() const
{
    return state_ && state_->simulators() && !state_->simulators()->removableRuntimeImages().isEmpty();
}

bool DeveloperResultsList::hasSimulators() const
{
    return state_ && state_->simulators() && !state_->simulators()->simulators().isEmpty();
}

// The pointer leads into the state's own result, so it must not be kept across anything that
// replaces that result. Should two findings share a rule, the first one wins.
const ScanFinding* DeveloperResultsList::findingOfRule(const QString& ruleIdentifier) const
{
    if (!state_)
        return nullptr;
    for (const ScanFinding& finding : state_->result().findings) {
        if (finding.ruleIdentifier == ruleIdentifier)
            return &finding;
    }
    return nullptr;
}

// Looked up afresh on each call rather than stored. It is null for the runtimes and simulators
// rows, and also when the result no longer holds the rule that shown_ still names.
const ScanFinding* DeveloperResultsList::shownFinding() const
{
    return shown_ && shown_->kind == DeveloperResultRow::Kind::finding ? findingOfRule(shown_->ruleIdentifier)
                                                                       : nullptr;
}

// A place is searched in the shown finding alone, so a prefix that belongs to another finding
// gives null. A non-null place therefore also means that shownFinding() is not null, which the
// toggle methods rely on.
const DeveloperCleanupBreakdown* DeveloperResultsList::shownPlace(const QString& prefix) const
{
    if (const ScanFinding* finding = shownFinding()) {
        for (const DeveloperCleanupBreakdown& place : finding->breakdowns) {
            if (place.relativePathPrefix == prefix)
                return &place;
        }
    }
    return nullptr;
}

// Reads state_ without a check, as heldHint() does too: callers must have made sure of a state.
// Quitting is on offer just in the direct edition, and while the application has a running
// instance.
bool DeveloperResultsList::offersQuit(const QString& bundleIdentifier) const
{
    return state_->edition() == DistributionEdition::direct && !state_->runningApplications(bundleIdentifier).isEmpty();
}

QString DeveloperResultsList::heldHint(const QString& bundleIdentifier) const
{
    // Where the place offers a quit box, the advice to quit by hand is left out.
    if (offersQuit(bundleIdentifier))
        return {};
    return QStringLiteral("Quit ") + state_->applicationName(bundleIdentifier)
        + QStringLiteral(", then it unlocks here");
}

// Holds the texts of one finding at a time; showing another finding fills the cache again. The
// reference returned is to that cache, so the next filling changes what it refers to.
const QHash<QString, DeveloperResultsList::PlaceTexts>&
DeveloperResultsList::placeTextsOf(const ScanFinding& finding, const QList<DeveloperCleanupBreakdown>& ordered)
{
    const QList<ScanFinding>& findings = state_->result().findings;
    // Compares the storage of the lists, not their contents, so the check costs the same for any
    // number of findings. The copy kept in textedFindings_ holds that storage alive, so a new list
    // cannot turn up at the same address, and a change to the state's list makes it detach and
    // count as new. An equal list built anew also fills the cache again.
    if (findings.isSharedWith(textedFindings_) && textedRule_ == finding.ruleIdentifier)
        return placeTexts_;
    textedFindings_ = findings;
    textedRule_ = finding.ruleIdentifier;
    // Numbers this filling, so that a worker's answer to an earlier one can be told apart when it
    // arrives.
    const quint64 generation = ++textsGeneration_;
    placeTexts_.clear();
    placeTexts_.reserve(ordered.size());
    // The system's zone is read once here, not once for each place's date.
    const QDateTime asked = now_();
    const QDateTime now = asked.timeSpec() == Qt::LocalTime ? asked.toTimeZone(QTimeZone::systemTimeZone()) : asked;
    for (qsizetype index = 0; index < ordered.size(); ++index) {
        const DeveloperCleanupBreakdown& place = ordered[index];
        // Places 0 to 39 get their detail line here. From index 40 on it stays empty until the
        // worker answers, while note, size and tool are complete at once.
        placeTexts_.insert(place.relativePathPrefix,
                           {index < placesPhrasedAtOnce ? placeDetailLine(place, now) : QString(),
                            repositoryNote(place.relativePathPrefix).value_or(QString()), formatByteCount(place.bytes),
                            developerToolForBreakdownName(place.displayName)});
    }
    // With 100 places the worker gets the last 60; with 40 or fewer none is started. The work
    // takes copies of the places and of the moment, so it touches no member from its thread.
    if (ordered.size() > placesPhrasedAtOnce) {
        const QList<DeveloperCleanupBreakdown> rest = ordered.mid(placesPhrasedAtOnce);
        runInBackground<QHash<QString, QString>>(
            this, WorkPriority::userInitiated,
            [rest, now] {
                QHash<QString, QString> lines;
                lines.reserve(rest.size());
                for (const DeveloperCleanupBreakdown& place : rest)
                    lines.insert(place.relativePathPrefix, placeDetailLine(place, now));
                return lines;
            },
            [this, generation](QHash<QString, QString> lines) {
                // If filling 5 asked for these lines and another finding has since raised the
                // counter to 6, the answer for 5 is dropped. Otherwise old lines could land on
                // places of the new finding that have the same prefix.
                if (generation != textsGeneration_)
                    return;
                // The lines go into the cache first, because placeRows() reads its texts from
                // there.
                for (auto line = lines.cbegin(); line != lines.cend(); ++line) {
                    const auto place = placeTexts_.find(line.key());
                    if (place != placeTexts_.end())
                        place->detail = line.value();
                }
                // Only the places' lines came: the rest of the list stays as it is.
                places_->replaceRows(placeRows());
            });
    }
    return placeTexts_;
}

// Also runs when the worker's lines arrive, not just from refresh(), so it reads ticks, pins and
// held applications anew each time. Without a state or a shown finding the list is empty.
QList<QList<QVariant>> DeveloperResultsList::placeRows()
{
    QList<ValueRowsModel::Row> places;
    if (!state_)
        return places;
    if (const ScanFinding* finding = shownFinding()) {
        // The texts must be made from this same order, since it decides which places are phrased
        // at once.
        const QList<DeveloperCleanupBreakdown> ordered = state_->orderedPlaces(*finding);
        const QHash<QString, PlaceTexts>& texts = placeTextsOf(*finding, ordered);
        const bool derivedData = finding->ruleIdentifier == ruleIdentifier(DeveloperCleanupCategory::xcodeDerivedData);
        for (const DeveloperCleanupBreakdown& place : ordered) {
            const std::optional<QString> held = state_->heldBundleIdentifier(*finding, &place);
            const bool pinned = state_->isPinned(place);
            // A place marked for quitting counts as such only while an application holds it; once
            // the application lets go, the place is treated as a plain checkbox again.
            const bool quits = held && state_->quitPlaces().contains(place.relativePathPrefix);
            const QString appName = held ? state_->applicationName(*held) : QString();
            PlaceControl control = PlaceControl::Checkbox;
            bool checked = false;
            QString controlName = QStringLiteral("Select ") + place.displayName;
            // Three cases: a held place whose application can be quit from here gets a quit box,
            // any other held place a lock that is never checked, and a free place a checkbox whose
            // tick the state decides for a card of this one place.
            if (held && offersQuit(*held)) {
                control = PlaceControl::QuitBox;
                checked = quits;
                controlName = QStringLiteral("Quit %1 and clean %2").arg(appName, place.displayName);
            } else if (held) {
                control = PlaceControl::Lock;
                controlName =
                    place.displayName + QStringLiteral(" is locked while ") + appName + QStringLiteral(" is open");
            } else {
                checked = state_->isTicked({*finding, std::nullopt, {place}});
            }
            const PlaceTexts text = texts.value(place.relativePathPrefix);
            // The values follow the order of PlaceRole, and the prefix must stay first because the
            // model uses it as the row's key. The hint appears just for locked places, as
            // heldHint() is empty where quitting is offered. The last value is true for a place of
            // the generic tool and for every place of the derived data finding.
            places.append({place.relativePathPrefix, place.displayName, text.detail, text.note, text.size, int(control),
                           checked, controlName, pinned, held.has_value(), quits, appName,
                           held && !quits ? heldHint(*held) : QString(), toolNumber(text.tool),
                           text.tool == DeveloperTool::generic || derivedData});
        }
    }
    return places;
}

void DeveloperResultsList::refresh()
{
    // Kept for the comparison at the end, because shown_ is cleared and chosen again below.
    const std::optional<DeveloperResultRow> wasShown = shown_;
    QList<ValueRowsModel::Row> rows;
    QList<ValueRowsModel::Row> places;
    shown_.reset();
    if (state_) {
        // The state picks the row and has to know which of the two simulator rows can appear.
        // Without a state shown_ stays empty and both models are emptied.
        shown_ = state_->shownRow(hasRuntimeImages(), hasSimulators());
        const auto isShown = [this](const DeveloperResultRow& row) { return shown_ && *shown_ == row; };
        const auto findingRow = [&](const ScanFinding& finding, const QString& heading) {
            const DeveloperToolPresentation& presentation = presentationOf(finding);
            const DeveloperResultRow row{DeveloperResultRow::Kind::finding, finding.ruleIdentifier};
            // The values follow the order of RowRole; the runtimes and simulators rows below must
            // keep to the same order.
            rows.append({int(RowKind::Finding), finding.ruleIdentifier, presentation.title,
                         state_->findingSummary(finding, presentation.tools), formatByteCount(finding.bytes),
                         int(state_->selectionState(finding)), isShown(row), heading, firstTool(presentation)});
        };
        const QList<ScanFinding> rebuilds = state_->rebuilds();
        const QList<ScanFinding> yourCall = state_->yourCall();
        for (qsizetype i = 0; i < rebuilds.size(); ++i)
            findingRow(rebuilds[i], i == 0 ? QStringLiteral("Rebuilds itself") : QString());
        // Goes to whichever row comes first after the rebuilding ones and is cleared once used.
        // With no finding in yourCall, the runtimes row carries it, or the simulators row if there
        // are no runtimes either.
        QString heading = QStringLiteral("Your call");
        for (const ScanFinding& finding : yourCall) {
            findingRow(finding, heading);
            heading.clear();
        }
        if (hasRuntimeImages()) {
            const QList<SimulatorRuntimeImage> images = state_->simulators()->removableRuntimeImages();
            qint64 bytes = 0;
            for (const SimulatorRuntimeImage& image : images)
                bytes += image.sizeBytes;
            rows.append({int(RowKind::Runtimes), QString(), QStringLiteral("Simulator runtimes"),
                         groupedCount(images.size()) + QStringLiteral(" that no simulator uses"),
                         formatByteCount(bytes), int(DeveloperFilesViewState::TickState::Off),
                         isShown({DeveloperResultRow::Kind::runtimes, {}}), heading,
                         toolNumber(DeveloperTool::generic)});
            heading.clear();
        }
        if (hasSimulators()) {
            const qsizetype count = state_->simulators()->simulators().size();
            rows.append(
                {int(RowKind::Simulators), QString(), QStringLiteral("Simulators"),
                 countedNoun(count, QStringLiteral("device")), QString(), int(DeveloperFilesViewState::TickState::Off),
                 isShown({DeveloperResultRow::Kind::simulators, {}}), heading, toolNumber(DeveloperTool::generic)});
        }
    }
    // Has to follow the choice of shown_, from which placeRows() takes its finding.
    places = placeRows();
    rows_->setRows(std::move(rows));
    places_->replaceRows(places);
    // Both models are already filled when the signals go out. A tick that leaves the shown row the
    // same sends this signal alone.
    Q_EMIT changed();
    if (shown_ != wasShown)
        Q_EMIT shownRowChanged();
}

// Makes a presentation the first time a rule is asked for and reuses it afterwards. The reference
// points into the cache, so use it before the next call, which may add an entry or clear them all.
const DeveloperToolPresentation& DeveloperResultsList::presentationOf(const ScanFinding& finding) const
{
    const QList<ScanFinding>& findings = state_->result().findings;
    // The same storage check as in placeTextsOf(): a new list of findings drops every presentation
    // made for the former one.
    if (!findings.isSharedWith(presentedFindings_)) {
        presentedFindings_ = findings;
        presentations_.clear();
    }
    auto known = presentations_.find(finding.ruleIdentifier);
    if (known == presentations_.end())
        known = presentations_.insert(finding.ruleIdentifier, DeveloperToolPresentation::make(finding));
    return *known;
}

qint64 DeveloperResultsList::totalBytes() const
{
    return state_ ? state_->totalBytes() : 0;
}

qint64 DeveloperResultsList::tickedBytes() const
{
    return state_ ? state_->tickedTotal() : 0;
}

qint64 DeveloperResultsList::appsOpenBytes() const
{
    return state_ ? state_->appsOpenBytes() : 0;
}

qint64 DeveloperResultsList::yourCallBytes() const
{
    return state_ ? state_->yourCallBytes() : 0;
}

QString DeveloperResultsList::toolsSummary() const
{
    return state_ ? state_->toolsSummary() : QString();
}

QString DeveloperResultsList::oneClickNote() const
{
    const qint64 ticked = tickedBytes();
    // The note needs at least one ticked byte, so nothing is promised when nothing is ticked.
    return ticked >= 1 ? formatByteCount(ticked) + QStringLiteral(" in one click") : QString();
}

QString DeveloperResultsList::notInspectedLine() const
{
    if (!state_ || state_->inaccessibleLocations().isEmpty())
        return {};
    return DeveloperFilesViewState::notInspectedLine(state_->inaccessibleLocations());
}

QString DeveloperResultsList::runtimeImageError() const
{
    return state_ && state_->simulators() ? state_->simulators()->runtimeImageErrorText() : QString();
}

bool DeveloperResultsList::hasRows() const
{
    // Goes by the shown row rather than by counting the rows of the model.
    return shown_.has_value();
}

DeveloperResultsList::RowKind DeveloperResultsList::shownKind() const
{
    if (!shown_)
        return RowKind::None;
    switch (shown_->kind) {
    case DeveloperResultRow::Kind::finding:
        // A shown finding that has left the result reports None, so the kind never announces a
        // finding whose other values would be empty.
        return shownFinding() ? RowKind::Finding : RowKind::None;
    case DeveloperResultRow::Kind::runtimes:
        return RowKind::Runtimes;
    case DeveloperResultRow::Kind::simulators:
        return RowKind::Simulators;
    }
    return RowKind::None;
}

QString DeveloperResultsList::shownRuleIdentifier() const
{
    return shown_ ? shown_->ruleIdentifier : QString();
}

QString DeveloperResultsList::shownTitle() const
{
    const ScanFinding* finding = shownFinding();
    return finding ? DeveloperToolPresentation::make(*finding).title : QString();
}

QString DeveloperResultsList::shownExplanation() const
{
    return fieldOf(shownFinding(), &ScanFinding::explanation);
}

QString DeveloperResultsList::shownTickedText() const
{
    const ScanFinding* finding = shownFinding();
    return finding ? formatByteCount(state_->tickedBytes(*finding)) : QString();
}

QString DeveloperResultsList::shownTotalText() const
{
    const ScanFinding* finding = shownFinding();
    return finding ? QStringLiteral("of ") + formatByteCount(finding->bytes) + QStringLiteral(" ticked") : QString();
}

int DeveloperResultsList::shownTool() const
{
    const ScanFinding* finding = shownFinding();
    // Takes the tool the same way as the finding's row in the list, so both show the same one.
    return finding ? firstTool(presentationOf(*finding)) : toolNumber(DeveloperTool::generic);
}

bool DeveloperResultsList::shownHasPlaces() const
{
    const ScanFinding* finding = shownFinding();
    return finding && !finding->breakdowns.isEmpty();
}

QString DeveloperResultsList::onePlaceLine() const
{
    const ScanFinding* finding = shownFinding();
    return finding ? countedNoun(finding->itemCount, QStringLiteral("item")) + QStringLiteral(" in one location.")
                   : QString();
}

// Answers just for a finding without places. One with places tells which application holds it on
// each place's own row, through placeRows().
QString DeveloperResultsList::shownHeldAppName() const
{
    const ScanFinding* finding = shownFinding();
    if (!finding || !finding->breakdowns.isEmpty())
        return {};
    const std::optional<QString> held = state_->heldBundleIdentifier(*finding);
    return held ? state_->applicationName(*held) : QString();
}

// Follows the same rule as shownHeldAppName(), and is also empty when the application can be quit
// from here.
QString DeveloperResultsList::shownHeldHint() const
{
    const ScanFinding* finding = shownFinding();
    if (!finding || !finding->breakdowns.isEmpty())
        return {};
    const std::optional<QString> held = state_->heldBundleIdentifier(*finding);
    return held ? heldHint(*held) : QString();
}

bool DeveloperResultsList::shownRebuilds() const
{
    const ScanFinding* finding = shownFinding();
    return finding && finding->risk == CleanupRisk::low;
}

QString DeveloperResultsList::shownEffect() const
{
    return fieldOf(shownFinding(), &ScanFinding::possibleEffect);
}

// The rule matters for a finding alone and is not looked up here, so the state receives it as
// given. None clears the focus.
void DeveloperResultsList::focusRow(RowKind kind, const QString& ruleIdentifier)
{
    if (!state_)
        return;
    switch (kind) {
    case RowKind::None:
        state_->setFocusedRow(std::nullopt);
        break;
    case RowKind::Finding:
        state_->setFocusedRow(DeveloperResultRow{DeveloperResultRow::Kind::finding, ruleIdentifier});
        break;
    case RowKind::Runtimes:
        state_->setFocusedRow(DeveloperResultRow{DeveloperResultRow::Kind::runtimes, {}});
        break;
    case RowKind::Simulators:
        state_->setFocusedRow(DeveloperResultRow{DeveloperResultRow::Kind::simulators, {}});
        break;
    }
}

void DeveloperResultsList::toggleFinding(const QString& ruleIdentifier)
{
    // An unknown rule does nothing. The state is given a copy, which stays whole even if the
    // toggle replaces the result the pointer leads into.
    if (const ScanFinding* finding = findingOfRule(ruleIdentifier))
        state_->toggleFinding(ScanFinding(*finding));
}

void DeveloperResultsList::togglePlace(const QString& prefix)
{
    const DeveloperCleanupBreakdown* place = shownPlace(prefix);
    // A held or pinned place cannot be ticked, whatever the view sends. The null check comes first
    // because the others use the place and the shown finding.
    if (!place || state_->heldBundleIdentifier(*shownFinding(), place) || state_->isPinned(*place))
        return;
    // The card has the same form as the one placeRows() asks isTicked() about: no tool and this
    // single place.
    state_->toggleCard({*shownFinding(), std::nullopt, {*place}});
}

void DeveloperResultsList::toggleQuitAndClean(const QString& prefix)
{
    const DeveloperCleanupBreakdown* place = shownPlace(prefix);
    // The reverse of the test in togglePlace(): just a held place gets through, so at a given
    // moment a place answers to one of the two methods at most.
    if (!place || !state_->heldBundleIdentifier(*shownFinding(), place))
        return;
    // Copied before the call, since both pointers lead into the state's result.
    const ScanFinding finding = *shownFinding();
    state_->toggleQuitAndClean(DeveloperCleanupBreakdown(*place), finding);
}

void DeveloperResultsList::togglePin(const QString& prefix)
{
    // Unlike a tick, a pin can also be changed while an application holds the place.
    if (const DeveloperCleanupBreakdown* place = shownPlace(prefix))
        state_->togglePin(DeveloperCleanupBreakdown(*place));
}

} // namespace corvane
