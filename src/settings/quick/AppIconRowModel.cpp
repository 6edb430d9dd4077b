/*
 * Turns the stored app icon choice, the fuzzle switch and the pointer's position into tile rows
 * and a caption. Targets come either from the store and the home folder or directly from
 * setTargets(), and from then on setTargets() wins. Whenever targets change, loadPictures() runs
 * before refresh(), because refresh() only reads the pictures kept in pictures_. enter() and
 * leave() move the hover state, while pick() writes through the targets and leaves the redraw to
 * storedSettingChanged().
 */
#include "AppIconRowModel.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ValueRowsModel.h"
#include "settings/AppIconRowRules.h"
#include "ui/FuzzleAppIcon.h"

namespace corvane {

AppIconRowModel::AppIconRowModel(QObject* parent)
    : StoredSettingsModel(parent)
    , tiles_(ValueRowsModel::forRoles<TileRole>(this))
{
    refresh();
}

void AppIconRowModel::setHome(const QString& home)
{
    if (home == home_)
        return;
    home_ = home;
    Q_EMIT homeChanged();
    // An empty key means that everything may have changed, so the targets are rebuilt with the new
    // home. After setTargets() this redraws the tiles but leaves the targets alone.
    storedSettingChanged(QString());
}

QString AppIconRowModel::caption() const
{
    return AppIconRowRules::caption(hovered_, fuzzleIsIcon(), current());
}

QString AppIconRowModel::hovered() const
{
    return hovered_ ? AppIconChoices::rawValue(*hovered_) : QString();
}

QAbstractItemModel* AppIconRowModel::tiles() const
{
    return tiles_;
}

void AppIconRowModel::setTargets(const AppIconTargets& targets)
{
    // Set before anything else and never cleared, so a later change of store or home cannot
    // replace these targets.
    targetsSetDirectly_ = true;
    targets_ = targets;
    loadPictures();
    refresh();
}

void AppIconRowModel::enter(const QString& value)
{
    const std::optional<AppIconChoice> entered = AppIconChoices::fromRawValue(value);
    // Entering the tile already hovered changes nothing, so the rows are not rebuilt for it.
    if (!entered || entered == hovered_)
        return;
    hovered_ = entered;
    refresh();
}

void AppIconRowModel::leave(const QString& value)
{
    const std::optional<AppIconChoice> left = AppIconChoices::fromRawValue(value);
    if (!left)
        return;
    // The rule gets both the hovered tile and the one left, since a leave can arrive after the
    // enter of a neighbouring tile.
    const std::optional<AppIconChoice> next = AppIconRowRules::hoveredAfterLeaving(hovered_, *left);
    if (next == hovered_)
        return;
    hovered_ = next;
    refresh();
}

void AppIconRowModel::pick(const QString& value)
{
    const std::optional<AppIconChoice> picked = AppIconChoices::fromRawValue(value);
    if (!picked || !targets_ || !targets_->defaults || AppIconRowRules::isSelected(*picked, current(), fuzzleIsIcon()))
        return;
    targets_->defaults->setValue(AppIconChoices::choiceKey(), AppIconChoices::rawValue(*picked));
    AppIconChoices::select(*picked, *targets_);
}

void AppIconRowModel::storedSettingChanged(const QString& key)
{
    if (key.isEmpty()) {
        if (!targetsSetDirectly_) {
            // Without a store there are no targets: pick() then does nothing, and current() and
            // fuzzleIsIcon() fall back to their values for nothing stored.
            targets_ = store() ? std::optional(AppIconTargets::forApplication(*store(), home_)) : std::nullopt;
            loadPictures();
        }
        refresh();
        return;
    }
    if (key == AppIconChoices::choiceKey() || key == FuzzleAppIcon::matchFuzzleKey())
        refresh();
}

AppIconChoice AppIconRowModel::current() const
{
    const UserDefaults* defaults = targets_ ? targets_->defaults : nullptr;
    return AppIconRowRules::current(defaults ? defaults->stringValue(AppIconChoices::choiceKey()) : std::nullopt);
}

bool AppIconRowModel::fuzzleIsIcon() const
{
    const UserDefaults* defaults = targets_ ? targets_->defaults : nullptr;
    return defaults && defaults->boolValue(FuzzleAppIcon::matchFuzzleKey()).value_or(false);
}

void AppIconRowModel::loadPictures()
{
    // The store and the home change the targets but not where the pictures come from.
    const std::optional<QString> folder = targets_ ? std::optional(targets_->resourceFolder) : std::nullopt;
    // The empty test matters on the first call without targets: folder and picturesFolder_ are
    // then both empty and compare equal, yet nothing has been loaded.
    if (!pictures_.isEmpty() && folder == picturesFolder_)
        return;
    picturesFolder_ = folder;
    pictures_.clear();
    for (const AppIconChoice choice : AppIconChoices::allCases()) {
        QImage picture = targets_ ? AppIconChoices::image(choice, *targets_) : QImage();
        // Zarid is the bundle's own icon, which ships as the application's picture rather than
        // as a resource of its own.
        if (picture.isNull() && choice == AppIconChoice::kraft)
            picture = QImage(FuzzleAppIcon::bundleIconPath());
        pictures_.append(picture);
    }
}

void AppIconRowModel::refresh()
{
    const AppIconChoice marked = current();
    const bool fuzzle = fuzzleIsIcon();
    QList<ValueRowsModel::Row> rows;
    for (const AppIconChoice choice : AppIconChoices::allCases()) {
        const bool selected = AppIconRowRules::isSelected(choice, marked, fuzzle);
        // The choice's number is used as an index, so the enumerators must run in allCases()
        // order. The constructor refreshes before any loadPictures(); value() then gives a null
        // image, and hasPicture is false.
        const QImage picture = pictures_.value(qsizetype(choice));
        rows.append({AppIconChoices::rawValue(choice), AppIconChoices::title(choice),
                     AppIconRowRules::accessibleName(choice), selected, hovered_ == choice && !selected,
                     QVariant::fromValue(picture), !picture.isNull()});
    }
    tiles_->setRows(rows);
    // Emitted on every refresh, since caption and hovered have no signal of their own.
    Q_EMIT rowChanged();
}

} // namespace corvane
