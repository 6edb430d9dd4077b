/*
 * Shows the stored look as option rows and stores a chosen one. choose() only writes; the rows and
 * the appearance property follow when storedSettingChanged() reports the key, or an empty key for
 * everything, and runs refresh().
 */
#include "AppearanceRowModel.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ValueRowsModel.h"
#include "settings/AppearanceOptions.h"

namespace corvane {
namespace {

const QString kAppearanceRowKey = QStringLiteral("appearance");

} // namespace

AppearanceRowModel::AppearanceRowModel(QObject* parent)
    : StoredSettingsModel(parent)
    , options_(ValueRowsModel::forRoles<OptionRole>(this))
{
    refresh();
}

QString AppearanceRowModel::appearance() const
{
    const UserDefaults* defaults = store();
    return toString(appearanceForStoredValue(defaults ? defaults->stringValue(kAppearanceRowKey) : std::nullopt));
}

QAbstractItemModel* AppearanceRowModel::options() const
{
    return options_;
}

void AppearanceRowModel::choose(const QString& value)
{
    const std::optional<LFAppearance> appearance = appearanceFromString(value);
    if (!appearance || !store())
        return;
    store()->setValue(kAppearanceRowKey, toString(*appearance));
}

void AppearanceRowModel::storedSettingChanged(const QString& key)
{
    if (key.isEmpty() || key == kAppearanceRowKey)
        refresh();
}

void AppearanceRowModel::refresh()
{
    const QString current = appearance();
    QList<ValueRowsModel::Row> rows;
    for (const LFAppearance option : allAppearances())
        rows.append({toString(option), lookOptionLabel(option), toString(option) == current});
    options_->setRows(rows);
    // The rows are always rebuilt, but the signal needs a different look. If "light" is stored
    // where nothing was, the look still reads "light", so nothing is emitted. shown_ is updated
    // first, so listeners meet the new state.
    if (current != shown_) {
        shown_ = current;
        Q_EMIT appearanceChanged();
    }
}

} // namespace corvane
