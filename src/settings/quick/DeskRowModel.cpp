/*
 * Presents the stored desk as a title and a row of coloured dots, and tells whether the row
 * applies to the current look. Stored settings and the desktop's colour scheme both lead to
 * refresh() followed by rowChanged(); refresh() does not emit it, so each caller that has
 * listeners must.
 */
#include "DeskRowModel.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ValueRowsModel.h"
#include "settings/AppearanceOptions.h"
#include "ui/SystemColorScheme.h"
#include "ui/quick/LFTheme.h"

#include <QColor>

namespace corvane {
namespace {

const QString kDeskRowAppearanceKey = QStringLiteral("appearance");
const QString kDeskRowDeskKey = QStringLiteral("deskTheme");

QColor deskRowColour(Rgb rgb)
{
    // fromRgb() ignores any alpha in the value, so the dots are opaque.
    return QColor::fromRgb(QRgb(rgb));
}

} // namespace

DeskRowModel::DeskRowModel(QObject* parent)
    : StoredSettingsModel(parent)
    , theme_(LFTheme::sharedInstance())
    , dots_(ValueRowsModel::forRoles<DotRole>(this))
{
    // Under the "system" look the desktop's change can show or hide the row with no setting
    // touched, so it must be announced here. Without a theme or a scheme the count stays 0.
    if (SystemColorScheme* scheme = theme_ ? theme_->colorScheme() : nullptr) {
        connect(scheme, &SystemColorScheme::changed, this, [this] {
            ++macLookChanges_;
            refresh();
            Q_EMIT rowChanged();
        });
    }
    refresh();
}

QString DeskRowModel::desk() const
{
    const UserDefaults* defaults = store();
    return toString(deskForStoredValue(defaults ? defaults->stringValue(kDeskRowDeskKey) : std::nullopt));
}

QString DeskRowModel::deskTitle() const
{
    // The member of the same name hides the free function, hence the qualifier.
    return corvane::deskTitle(deskFromString(desk()).value_or(LFDesk::plain));
}

bool DeskRowModel::showsDesk() const
{
    const UserDefaults* defaults = store();
    const LFAppearance appearance =
        appearanceForStoredValue(defaults ? defaults->stringValue(kDeskRowAppearanceKey) : std::nullopt);
    // Read afresh each time: nothing of the desktop's look is kept here.
    return appearanceIsDark(appearance, theme_ ? theme_->desktopPrefersDark() : std::nullopt);
}

QAbstractItemModel* DeskRowModel::dots() const
{
    return dots_;
}

void DeskRowModel::choose(const QString& value)
{
    const std::optional<LFDesk> chosen = deskFromString(value);
    if (!chosen || !store())
        return;
    // Stored before the flip, so that windows resolving their colours during it find the new desk.
    store()->setValue(kDeskRowDeskKey, toString(*chosen));
    if (theme_)
        theme_->flip();
}

void DeskRowModel::storedSettingChanged(const QString& key)
{
    // The appearance key counts too, because showsDesk() depends on it.
    if (key.isEmpty() || key == kDeskRowDeskKey || key == kDeskRowAppearanceKey) {
        refresh();
        Q_EMIT rowChanged();
    }
}

void DeskRowModel::refresh()
{
    const QString current = desk();
    QList<ValueRowsModel::Row> rows;
    for (const LFDesk option : allDesks()) {
        const DeskSwatch swatch = deskSwatch(option);
        rows.append({toString(option), corvane::deskTitle(option), deskRowColour(swatch.upper),
                     deskRowColour(swatch.lower), toString(option) == current});
    }
    dots_->setRows(rows);
}

} // namespace corvane
