/*
 * Builds the desk's clean bar from the ticked bytes, the two place counts and the tune-up model's
 * fixes. Each setter ignores a value it already holds, otherwise emits inputsChanged and calls
 * refresh. The tune-up signals lead to refresh too, which emits changed only when the resulting
 * bar differs.
 */
#include "SmartScanCleanBarModel.h"

#include "tools/tuneup/TuneUpModel.h"

#include <cmath>

namespace corvane {

SmartScanCleanBarModel::SmartScanCleanBarModel(QObject* parent)
    : QObject(parent)
{
}

SmartScanCleanBarModel::~SmartScanCleanBarModel() = default;

// The fraction is cut off, so 1536.7 becomes 1536; negative, NaN and infinite values count as 0.
void SmartScanCleanBarModel::setTickedBytes(double bytes)
{
    // QML hands byte counts over as doubles; exact up to 2^53.
    const qint64 whole = std::isfinite(bytes) && bytes > 0 ? qint64(bytes) : 0;
    if (whole == tickedBytes_)
        return;
    tickedBytes_ = whole;
    Q_EMIT inputsChanged();
    refresh();
}

void SmartScanCleanBarModel::setPlacesTicked(int count)
{
    if (count == placesTicked_)
        return;
    placesTicked_ = count;
    Q_EMIT inputsChanged();
    refresh();
}

void SmartScanCleanBarModel::setPlaces(int count)
{
    if (count == places_)
        return;
    places_ = count;
    Q_EMIT inputsChanged();
    refresh();
}

QObject* SmartScanCleanBarModel::tuneUp() const
{
    return tuneUp_;
}

void SmartScanCleanBarModel::setTuneUp(QObject* tuneUp)
{
    // An object of another type casts to null and clears the model.
    auto* model = qobject_cast<TuneUpModel*>(tuneUp);
    if (model == tuneUp_)
        return;
    disconnect(tickedConnection_);
    disconnect(helperConnection_);
    tuneUp_ = model;
    if (model) {
        tickedConnection_ = connect(model, &TuneUpModel::tickedChanged, this, &SmartScanCleanBarModel::refresh);
        helperConnection_ = connect(model, &TuneUpModel::helperStatusChanged, this, &SmartScanCleanBarModel::refresh);
    }
    Q_EMIT inputsChanged();
    refresh();
}

void SmartScanCleanBarModel::refresh()
{
    // tuneUp_ is a QPointer, so a destroyed model counts as no fixes.
    const qsizetype fixes = tuneUp_ ? tuneUp_->smartScanFixes().size() : 0;
    const DeskCleanBar bar = DeskCleanBar::of(tickedBytes_, placesTicked_, places_, fixes);
    if (bar == bar_)
        return;
    bar_ = bar;
    Q_EMIT changed();
}

} // namespace corvane
