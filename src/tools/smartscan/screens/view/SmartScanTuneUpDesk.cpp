/*
 * Presents the shared tune-up model to QML without keeping ticks of its own: each property is
 * worked out from the model when read, and toggles are passed on to it. The model's signals lead
 * to refresh(), which rebuilds the group rows and then emits changed() so that bindings read
 * again. Without a model the fix count is zero, refresh() empties the rows and the toggles do
 * nothing.
 */
#include "SmartScanTuneUpDesk.h"

#include "platform/foundation/CountPhrase.h"
#include "tools/smartscan/screens/SmartScanScreenFigures.h"
#include "tools/tuneup/TuneUpModel.h"

namespace corvane {

SmartScanTuneUpDesk::SmartScanTuneUpDesk(QObject* parent)
    : QObject(parent)
    , groups_(new SmartScanTuneUpGroupListModel(this))
{
}

SmartScanTuneUpDesk::~SmartScanTuneUpDesk() = default;

QObject* SmartScanTuneUpDesk::tuneUp() const
{
    return tuneUp_;
}

void SmartScanTuneUpDesk::setTuneUp(QObject* tuneUp)
{
    // An object of another type casts to null and is handled as if the model were cleared.
    auto* model = qobject_cast<TuneUpModel*>(tuneUp);
    if (model == tuneUp_)
        return;
    // The old model may live on and keep emitting, so its connections are cut before the members
    // are overwritten with the new ones.
    disconnect(tickedConnection_);
    disconnect(helperConnection_);
    disconnect(phaseConnection_);
    tuneUp_ = model;
    if (model) {
        tickedConnection_ = connect(model, &TuneUpModel::tickedChanged, this, &SmartScanTuneUpDesk::refresh);
        phaseConnection_ = connect(model, &TuneUpModel::phaseChanged, this, &SmartScanTuneUpDesk::refresh);
        helperConnection_ = connect(model, &TuneUpModel::helperStatusChanged, this, &SmartScanTuneUpDesk::refresh);
    }
    Q_EMIT tuneUpChanged();
    refresh();
}

int SmartScanTuneUpDesk::quickFixCount() const
{
    return tuneUp_ ? int(tuneUp_->smartScanFixes().size()) : 0;
}

QString SmartScanTuneUpDesk::quickFixText() const
{
    return smartscan_screens::fixCountPhrase(quickFixCount());
}

int SmartScanTuneUpDesk::rowTickState() const
{
    return int(tuneUp_ ? deskTuneUpRowState(*tuneUp_) : TuneUpModel::TickState::off);
}

QString SmartScanTuneUpDesk::rowTickLabel() const
{
    return quickFixCount() > 0 ? QStringLiteral("Untick Tune-up") : QStringLiteral("Tick Tune-up");
}

QString SmartScanTuneUpDesk::rowAccessibleName() const
{
    return QStringLiteral("Tune-up, ") + countedNoun(quickFixCount(), QStringLiteral("fix"), QStringLiteral("fixes"));
}

void SmartScanTuneUpDesk::toggleRow()
{
    if (tuneUp_)
        toggleDeskTuneUpRow(*tuneUp_);
}

void SmartScanTuneUpDesk::toggleGroup(int row)
{
    // The position comes from QML and is checked against the rows held now, before it is used as
    // an index.
    if (!tuneUp_ || row < 0 || row >= groups_->rowCount())
        return;
    const DeskTuneUpGroupRow& group = groups_->rows()[row];
    if (group.isAvailable)
        tuneUp_->toggleGroup(group.group);
}

void SmartScanTuneUpDesk::refresh()
{
    // The rows are replaced before the signal, so a handler of changed() already sees the new
    // ones.
    groups_->setRows(tuneUp_ ? deskTuneUpGroupRows(*tuneUp_) : QList<DeskTuneUpGroupRow>());
    Q_EMIT changed();
}

} // namespace corvane
