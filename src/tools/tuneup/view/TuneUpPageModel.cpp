#include "TuneUpPageModel.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "ui/PhaseName.h"

#include <QGuiApplication>
#include <QTimer>
#include <QVariant>

namespace corvane {

namespace {

TuneUpPageModel::NoteStyle tuneUpPageNoteStyle(TuneUpNoteStyle style)
{
    switch (style) {
    case TuneUpNoteStyle::plain:
        break;
    case TuneUpNoteStyle::greyPill:
        return TuneUpPageModel::GreyPill;
    case TuneUpNoteStyle::amberPill:
        return TuneUpPageModel::AmberPill;
    }
    return TuneUpPageModel::Plain;
}

QList<ValueRowsModel::Row> tuneUpPageGroupRows(const QList<TuneUpStartGroupRow>& groups)
{
    QList<ValueRowsModel::Row> rows;
    for (const TuneUpStartGroupRow& group : groups) {
        rows.append({toString(group.group), group.title, group.subtitleLead, group.subtitleLevel, group.subtitleTail,
                     int(group.tickState), group.isBlocked, group.count, group.helperButtonTitle,
                     group.tickAccessibilityLabel});
    }
    return rows;
}

QList<ValueRowsModel::Row> tuneUpPageFixRows(const QList<TuneUpStartFixRow>& fixes)
{
    QList<ValueRowsModel::Row> rows;
    for (const TuneUpStartFixRow& fix : fixes) {
        rows.append({toString(fix.fix), toString(group(fix.fix)), fix.title, fix.detail, fix.note,
                     int(tuneUpPageNoteStyle(fix.noteStyle)), fix.isTicked, fix.canRun, fix.hasDivider,
                     fix.accessibilityLabel, fix.accessibilityValue});
    }
    return rows;
}

} // namespace

TuneUpPageModel::TuneUpPageModel(QObject* parent)
    : QObject(parent)
    , clock_(&Clock::system())
    , memoryTimer_(new QTimer(this))
    , groups_(ValueRowsModel::forRoles<GroupRole>(this))
    , fixes_(ValueRowsModel::forRoles<FixRole>(this))
{
    memoryTimer_->setObjectName(QStringLiteral("memoryTimer"));
    memoryTimer_->setInterval(memoryIntervalMs);
    connect(memoryTimer_, &QTimer::timeout, this, &TuneUpPageModel::readMemory);
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationBecameActive();
        });
    }
}

TuneUpPageModel::~TuneUpPageModel() = default;

void TuneUpPageModel::setTuneUp(TuneUpModel* tuneUp)
{
    if (tuneUp == tuneUp_)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    tuneUp_ = tuneUp;
    if (tuneUp) {
        for (auto changed :
             {&TuneUpModel::tickedChanged, &TuneUpModel::memoryChanged, &TuneUpModel::helperStatusChanged,
              &TuneUpModel::helperMessageChanged, &TuneUpModel::lastTunedAtChanged})
            connections_.append(connect(tuneUp, changed, this, &TuneUpPageModel::refresh));
        connections_.append(connect(tuneUp, &TuneUpModel::phaseChanged, this, [this] {
            Q_EMIT phaseChanged();
            refresh();
        }));
    }
    Q_EMIT tuneUpChanged();
    Q_EMIT phaseChanged();
    refresh();
    if (shown_ && tuneUp) {
        tuneUp->refreshHelperStatus();
        readMemory();
    }
}

void TuneUpPageModel::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    Q_EMIT shownChanged();
    if (!shown) {
        memoryTimer_->stop();
        return;
    }
    memoryTimer_->start();
    // The day may have turned since the page was last drawn.
    refresh();
    if (tuneUp_) {
        tuneUp_->refreshHelperStatus();
        readMemory();
    }
}

void TuneUpPageModel::setClock(Clock* clock)
{
    clock_ = clock ? clock : &Clock::system();
    refresh();
}

QString TuneUpPageModel::phase() const
{
    return phaseName(QVariant::fromValue(tuneUp_ ? tuneUp_->phase() : TuneUpModel::Phase::start));
}

void TuneUpPageModel::toggleGroup(const QString& group)
{
    if (const std::optional<TuneUpGroup> found = tuneUpGroupFromString(group); found && tuneUp_)
        tuneUp_->toggleGroup(*found);
}

void TuneUpPageModel::toggleFix(const QString& fix)
{
    if (const std::optional<TuneUpFix> found = tuneUpFixFromString(fix); found && tuneUp_)
        tuneUp_->toggle(*found);
}

void TuneUpPageModel::turnOnHelper()
{
    if (tuneUp_)
        tuneUp_->turnOnHelper();
}

void TuneUpPageModel::run()
{
    if (tuneUp_)
        tuneUp_->run();
}

QString TuneUpPageModel::headerAccessibilityValue(bool isOpen) const
{
    return TuneUpStartTexts::headerAccessibilityValue(isOpen);
}

void TuneUpPageModel::applicationBecameActive()
{
    if (shown_ && tuneUp_)
        tuneUp_->refreshHelperStatus();
}

void TuneUpPageModel::refresh()
{
    TuneUpStartTexts texts;
    if (tuneUp_)
        texts = TuneUpStartTexts::of(*tuneUp_, clock_->now(), QTimeZone::systemTimeZone());
    groups_->setRows(tuneUpPageGroupRows(texts.groups));
    fixes_->setRows(tuneUpPageFixRows(texts.fixes));
    if (texts == texts_)
        return;
    texts_ = std::move(texts);
    Q_EMIT textsChanged();
}

void TuneUpPageModel::readMemory()
{
    // One reading at a time: a slow one is not queued behind.
    if (!tuneUp_ || readingMemory_)
        return;
    readingMemory_ = true;
    runInBackground<TuneUpMemoryReading>(this, WorkPriority::userInitiated, tuneUp_->memoryReader(),
                                         [this](TuneUpMemoryReading reading) {
                                             readingMemory_ = false;
                                             // The model publishes only a reading that differs.
                                             if (tuneUp_)
                                                 tuneUp_->setMemory(reading);
                                         });
}

} // namespace corvane
