/*
 * Turns the page's content into what the card shows, and the user's actions into one answer. The
 * dialog's own changing state is the pick, the ticks, isQuitting_ and finished_; texts, sizes and
 * rows are worked out afresh from these, the fixed content and the quitter, and changed() tells
 * listeners to read them again. confirm() either answers at once or starts the quitter, after
 * which finishQuitting() answers with the outcome. Cancelling or leaving during that step goes
 * through stopQuitting(), which reopens what had closed. Once finished_ is set, no further answer
 * is sent.
 */
#include "ui/remove/LFRemoveDialog.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/ValueRowsModel.h"
#include "ui/remove/LFAppQuitter.h"

#include <QPointer>

#include <utility>

namespace corvane {
namespace {

const QChar kNoBreakSpace(0x00A0);

QString appCount(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" app") + (count == 1 ? QString() : QStringLiteral("s"));
}

ValueRowsModel::Row option(LFRemovalMethod method, const QString& title, const QString& detail, const QString& symbol,
                           bool selected, bool deleteStyle)
{
    // The values stand in the order in which OptionRole lists its roles, so a change to one needs
    // the same change to the other.
    return {toString(method), title, detail, symbol, selected, deleteStyle};
}

} // namespace

LFRemoveDialog::LFRemoveDialog(Content content, Answers answers, QObject* parent)
    : QObject(parent)
    , content_(std::move(content))
    , answers_(std::move(answers))
    , quitter_(new LFAppQuitter(this))
{
    QList<ValueRowsModel::Row> rows;
    // Icons are looked up once: each lookup asks the page for the app's instances afresh.
    for (const LFHeldApp& app : content_.heldApps)
        heldAppIcons_.append(quitStepOffered() ? app.iconBundleUrl() : QUrl());
    fanCards_ = ValueRowsModel::forRoles<FanCardRole>(this);
    for (const LFRemoveIllustration::FanCard& card : content_.illustration.fanCards())
        rows.append({card.fileExtension, card.rotation, card.offsetX, card.offsetY});
    // The exchange hands the rows over and leaves the list empty for the next model.
    fanCards_->setRows(std::exchange(rows, {}));

    summaryRows_ = ValueRowsModel::forRoles<SummaryRole>(this);
    for (const LFRemoveSummaryLine& line : content_.summary) {
        // A byte count wins over trailing text when a line has both; with neither, the right side
        // stays empty.
        QString right;
        if (line.bytes)
            right = sizeOf(*line.bytes);
        else if (line.trailing)
            right = *line.trailing;
        rows.append({line.title, line.detail, right});
    }
    summaryRows_->setRows(std::exchange(rows, {}));

    options_ = ValueRowsModel::forRoles<OptionRole>(this);
    heldAppRows_ = ValueRowsModel::forRoles<HeldAppRole>(this);
    // Nothing emits changed() during construction, so the two changing lists get their first rows
    // here.
    refreshRows();
    // Connected first, so the rows are current for whoever else hears a change.
    connect(this, &LFRemoveDialog::changed, this, &LFRemoveDialog::refreshRows);
    // The quitter's progress counts as a change of the dialog, which keeps readyBytes and
    // readyLabel current as apps close.
    connect(quitter_, &LFAppQuitter::statusChanged, this, &LFRemoveDialog::changed);
}

QAbstractItemModel* LFRemoveDialog::fanCardsModel() const
{
    return fanCards_;
}

QAbstractItemModel* LFRemoveDialog::summaryRowsModel() const
{
    return summaryRows_;
}

QAbstractItemModel* LFRemoveDialog::optionsModel() const
{
    return options_;
}

QAbstractItemModel* LFRemoveDialog::heldAppRowsModel() const
{
    return heldAppRows_;
}

// Rebuilds the option and held-app lists in full from the current state, so no row has to be
// patched when a tick or the method changes.
void LFRemoveDialog::refreshRows()
{
    QList<ValueRowsModel::Row> rows;
    if (content_.deleteNowDetail) {
        rows = {option(LFRemovalMethod::deletePermanently, QStringLiteral("Deleted now"), *content_.deleteNowDetail,
                       QStringLiteral("arrow.triangle.2.circlepath"), true, false)};
    } else {
        const LFRemovalMethod current = effectiveMethod();
        ValueRowsModel::Row trash =
            option(LFRemovalMethod::moveToTrash, QStringLiteral("Move to Trash"), content_.trashDetail,
                   QStringLiteral("trash"), current == LFRemovalMethod::moveToTrash, false);
        ValueRowsModel::Row remove =
            option(LFRemovalMethod::deletePermanently, QStringLiteral("Delete permanently"),
                   QStringLiteral("Frees ") + choiceSizeText() + QStringLiteral(" now. This can’t be undone."),
                   QStringLiteral("bolt"), current == LFRemovalMethod::deletePermanently, true);
        // The page's default comes first. The order follows the default and not the current pick,
        // so rows don't swap places when the user chooses.
        if (content_.defaultMethod == LFRemovalMethod::deletePermanently)
            rows = {std::move(remove), std::move(trash)};
        else
            rows = {std::move(trash), std::move(remove)};
    }
    options_->setRows(std::exchange(rows, {}));

    // Without a quit step the list stays empty, and setting it below clears the model.
    if (quitStepOffered()) {
        const QSet<QString> ticked = tickedIDs();
        for (qsizetype index = 0; index < content_.heldApps.size(); ++index) {
            const LFHeldApp& app = content_.heldApps.at(index);
            const bool isTicked = ticked.contains(app.id);
            const QString note = app.note.value_or(QString());
            QString tooltip;
            if (isTicked)
                tooltip = QStringLiteral("Asked to quit, never forced, and opened again after");
            else
                tooltip = app.note ? note : QStringLiteral("Stays open; what it holds is skipped");
            // The row shows the note only up to its first comma: "syncing, 3 files open" becomes
            // "syncing", while the tooltip of an unticked app gives the whole note.
            rows.append({
                app.id,
                app.name,
                sizeOf(app.bytes),
                note.section(QLatin1Char(','), 0, 0),
                isTicked,
                tooltip,
                (isTicked ? QStringLiteral("Untick ") : QStringLiteral("Tick ")) + app.name,
                heldAppIcons_.value(index),
            });
        }
    }
    heldAppRows_->setRows(std::move(rows));
}

LFRemoveDialog::~LFRemoveDialog()
{
    // Runs while the quitter still exists: as a child object it is deleted later, by the QObject
    // destructor.
    leave();
}

// A fixed method overrides the pick, so a value stored by pick() or switchMethod() has no effect
// then.
LFRemovalMethod LFRemoveDialog::effectiveMethod() const
{
    if (isMethodFixed())
        return LFRemovalMethod::deletePermanently;
    return picked_.value_or(content_.defaultMethod);
}

bool LFRemoveDialog::isMethodFixed() const
{
    // With a summary, a missing choiceBytes counts like 0 and fixes the method to deletion.
    // Without a summary, choiceBytes is not looked at and the choice stays open.
    if (content_.deleteNowDetail)
        return true;
    // A removal of several parts where no part can go to the Trash.
    return !content_.summary.isEmpty() && (!content_.choiceBytes || *content_.choiceBytes < 1);
}

QSet<QString> LFRemoveDialog::tickedIDs() const
{
    // Unset until the first toggle, when the page's own ticks apply. An empty set is a choice too:
    // unticking the last app must not bring the page's ticks back.
    if (tickedApps_)
        return *tickedApps_;
    QSet<QString> ids;
    for (const LFHeldApp& app : content_.heldApps) {
        if (app.isTicked)
            ids.insert(app.id);
    }
    return ids;
}

bool LFRemoveDialog::quitStepOffered() const
{
    // Rests on content and answers that don't change after construction, which lets QML read it as
    // a constant.
    return !content_.heldApps.isEmpty() && static_cast<bool>(answers_.onConfirmQuitting);
}

QList<LFHeldApp> LFRemoveDialog::appsToQuit() const
{
    QList<LFHeldApp> apps;
    const QSet<QString> ticked = tickedIDs();
    // Walking the held apps keeps the page's order and drops ticked ids that match no app.
    for (const LFHeldApp& app : content_.heldApps) {
        if (ticked.contains(app.id))
            apps.append(app);
    }
    return apps;
}

qint64 LFRemoveDialog::appsToQuitBytes() const
{
    qint64 total = 0;
    for (const LFHeldApp& app : appsToQuit())
        total += app.bytes;
    return total;
}

bool LFRemoveDialog::appsWillQuit() const
{
    // Ticked apps alone are not enough: a page may list held apps without taking a quitting
    // answer, and then none is asked to quit.
    return quitStepOffered() && !appsToQuit().isEmpty();
}

qint64 LFRemoveDialog::shownBytes() const
{
    // The content's bytes leave the held apps out: 500 with ticked apps of 200 and 300 shows 1000.
    return content_.bytes + (appsWillQuit() ? appsToQuitBytes() : 0);
}

// Counts the apps that have closed, not those ticked: 500 with ticked apps of 200 and 300 gives
// 700 once the first has closed.
qint64 LFRemoveDialog::readyBytes() const
{
    qint64 total = content_.bytes;
    for (const LFHeldApp& app : quitter_->closedApps())
        total += app.bytes;
    return total;
}

bool LFRemoveDialog::isIllustrated() const
{
    return content_.illustration.kind != LFRemoveIllustration::Kind::none && content_.summary.isEmpty()
        && (content_.heldApps.isEmpty() || !answers_.onConfirmQuitting);
}

LFRemoveDialog::Illustration LFRemoveDialog::illustrationKind() const
{
    if (!isIllustrated())
        return Illustration::None;
    switch (content_.illustration.kind) {
    case LFRemoveIllustration::Kind::none:
        return Illustration::None;
    case LFRemoveIllustration::Kind::app:
        return Illustration::App;
    case LFRemoveIllustration::Kind::files:
        return Illustration::Files;
    }
    return Illustration::None;
}

QUrl LFRemoveDialog::illustrationAppUrl() const
{
    return content_.illustration.kind == LFRemoveIllustration::Kind::app ? content_.illustration.applicationUrl
                                                                         : QUrl();
}

QObject* LFRemoveDialog::quitterObject() const
{
    return quitter_;
}

LFRemoveDialog::Method LFRemoveDialog::shownMethod() const
{
    return isDeleting() ? Method::DeletePermanently : Method::MoveToTrash;
}

LFRemoveDialog::Body LFRemoveDialog::body() const
{
    // Tested first, because the conditions for the summary still hold while apps are quitting.
    if (isQuitting_)
        return Body::Quitting;
    if (!content_.summary.isEmpty() || quitStepOffered())
        return Body::Summary;
    return Body::Plain;
}

QString LFRemoveDialog::heading() const
{
    if (isQuitting_)
        return QStringLiteral("Quitting ") + appCount(appsToQuit().size()) + QStringLiteral("…");
    return content_.title;
}

QString LFRemoveDialog::lineLead() const
{
    return isQuitting_ ? QStringLiteral("Then cleaning") : content_.detail;
}

QString LFRemoveDialog::lineSeparator() const
{
    return isQuitting_ ? QStringLiteral(" ") : QStringLiteral(" · ");
}

QString LFRemoveDialog::shownSizeText() const
{
    return sizeOf(shownBytes());
}

QString LFRemoveDialog::confirmLabel() const
{
    // The quit wording comes before the page's own confirm title, so the button always says when
    // apps will be asked to quit.
    if (appsWillQuit()) {
        return QStringLiteral("Quit ") + appCount(appsToQuit().size()) + QStringLiteral(" and clean ")
            + sizeOf(content_.bytes + appsToQuitBytes());
    }
    if (content_.confirmTitle)
        return *content_.confirmTitle;
    if (effectiveMethod() == LFRemovalMethod::moveToTrash)
        return QStringLiteral("Move to Trash");
    return QStringLiteral("Delete ") + sizeOf(content_.bytes);
}

QString LFRemoveDialog::readyLabel() const
{
    return QStringLiteral("Clean what’s ready · ") + sizeOf(readyBytes());
}

LFRemoveDialog::CompactForm LFRemoveDialog::compactForm() const
{
    // Tested before isMethodFixed(), which is also true in this case and would hide the page's
    // reason.
    if (content_.deleteNowDetail)
        return CompactForm::DeleteNow;
    // Without a choice the line still has to say that nothing goes to the Trash.
    if (isMethodFixed())
        return CompactForm::DeleteFixed;
    return CompactForm::Switch;
}

QString LFRemoveDialog::deleteStatement() const
{
    if (content_.deleteNowDetail)
        return *content_.deleteNowDetail;
    if (isMethodFixed())
        return QStringLiteral("Nothing goes to the Trash, so this can’t be undone.");
    return {};
}

QString LFRemoveDialog::choiceSentence() const
{
    const QString phrase = isDeleting()
        ? QStringLiteral("deleted now, frees ") + choiceSizeText() + QStringLiteral(" at once.")
        : QStringLiteral("moved to the Trash; put back any time.");
    // With the label "Caches" the line reads "Caches: moved to the Trash; put back any time.";
    // without one the phrase starts the sentence, so its first letter is raised to "Moved".
    if (content_.choiceLabel)
        return *content_.choiceLabel + QStringLiteral(": ") + phrase;
    return phrase.left(1).toUpper() + phrase.mid(1);
}

QString LFRemoveDialog::switchLinkText() const
{
    return isDeleting() ? QStringLiteral("Move to Trash instead") : QStringLiteral("Delete now instead");
}

QString LFRemoveDialog::choiceLineText() const
{
    return choiceSentence() + QLatin1Char(' ') + switchLinkText();
}

QString LFRemoveDialog::choiceLineMarkup() const
{
    // The label comes from the page: escaped so that it shows as text and never as markup.
    return choiceSentence().toHtmlEscaped() + QStringLiteral(" <a href=\"") + QLatin1String(kSwitchLink)
        + QStringLiteral("\">") + switchLinkText().toHtmlEscaped() + QStringLiteral("</a>");
}

QString LFRemoveDialog::choiceSizeText() const
{
    // Without a separate choice size, the choice covers the whole removal.
    QString text = sizeOf(content_.choiceBytes.value_or(content_.bytes));
    text.replace(QLatin1Char(' '), kNoBreakSpace);
    return text;
}

void LFRemoveDialog::confirm()
{
    if (finished_ || isQuitting_)
        return;
    if (!appsWillQuit()) {
        answerConfirm();
        return;
    }
    // Set before the quitter starts, since finishQuitting() ignores a completion that arrives
    // while this is false.
    isQuitting_ = true;
    Q_EMIT changed();
    // The completion may run after the dialog is gone, so it holds a guarded pointer instead of
    // this.
    QPointer<LFRemoveDialog> self(this);
    quitter_->start(appsToQuit(), [self] {
        if (self)
            self->finishQuitting();
    });
}

void LFRemoveDialog::cancel()
{
    if (finished_)
        return;
    // The step is stopped and the closed apps reopened before the page hears of the cancel.
    if (isQuitting_)
        stopQuitting(true);
    finished_ = true;
    if (answers_.onCancel)
        answers_.onCancel();
}

void LFRemoveDialog::defaultAction()
{
    if (isQuitting_)
        takeReady();
    else
        confirm();
}

void LFRemoveDialog::takeReady()
{
    // Does nothing unless the quit step is running, as finishQuitting() checks that itself.
    finishQuitting();
}

void LFRemoveDialog::skipAll()
{
    if (finished_ || isQuitting_)
        return;
    // Goes through onConfirm, which carries no quit outcome, even when apps are ticked.
    answerConfirm();
}

void LFRemoveDialog::toggleApp(const QString& id)
{
    if (finished_ || isQuitting_)
        return;
    // The first toggle starts from the page's ticks. remove() returns false when the id was
    // absent, and then the app is ticked instead.
    QSet<QString> ticked = tickedIDs();
    if (!ticked.remove(id))
        ticked.insert(id);
    tickedApps_ = ticked;
    Q_EMIT changed();
}

void LFRemoveDialog::pick(const QString& method)
{
    const std::optional<LFRemovalMethod> chosen = removalMethodFromString(method);
    // Unknown text changes nothing. A pick during the quit step is still accepted and counts,
    // because the method is read only when the answer is sent.
    if (finished_ || !chosen)
        return;
    picked_ = *chosen;
    Q_EMIT changed();
}

void LFRemoveDialog::switchMethod()
{
    if (finished_)
        return;
    // Flips the method in effect, not picked_, so the first switch moves away from the page's
    // default.
    picked_ = isDeleting() ? LFRemovalMethod::moveToTrash : LFRemovalMethod::deletePermanently;
    Q_EMIT changed();
}

bool LFRemoveDialog::followLink(const QString& link)
{
    if (link != QLatin1String(kSwitchLink))
        return false;
    switchMethod();
    return true;
}

void LFRemoveDialog::leave()
{
    // After the first call isQuitting_ is false, so leaving again, as the destructor does, reopens
    // nothing twice.
    if (isQuitting_)
        stopQuitting(true);
    finished_ = true;
}

// Reached from the quitter's completion and from the ready button; whichever comes first clears
// isQuitting_, and the other returns here.
void LFRemoveDialog::finishQuitting()
{
    if (!isQuitting_)
        return;
    // The outcome is taken before the task is cancelled, and held locally for the answer below.
    const LFQuitOutcome outcome = quitter_->outcome();
    quitter_->cancelTask();
    isQuitting_ = false;
    Q_EMIT changed();
    // A listener to changed() may have cancelled or left the dialog meanwhile, so finished_ is
    // checked again.
    if (finished_ || !answers_.onConfirmQuitting)
        return;
    // Set before the callback, which may close the presentation and so call leave() on this
    // dialog.
    finished_ = true;
    answers_.onConfirmQuitting(effectiveMethod(), outcome);
}

void LFRemoveDialog::stopQuitting(bool reopen)
{
    const LFQuitOutcome outcome = quitter_->outcome();
    quitter_->cancelTask();
    isQuitting_ = false;
    Q_EMIT changed();
    // Reopening comes last, once the task that asks apps to quit has been cancelled.
    if (reopen)
        quitter_->reopen(outcome.reopenURLs);
}

void LFRemoveDialog::answerConfirm()
{
    // Marked first, so an action that arrives while the page's callback runs can't answer a second
    // time.
    finished_ = true;
    if (answers_.onConfirm)
        answers_.onConfirm(effectiveMethod());
}

QString LFRemoveDialog::sizeOf(qint64 bytes) const
{
    return formatByteCount(bytes);
}

} // namespace corvane
