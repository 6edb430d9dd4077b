/*
 * Works out whether one window's content is light or dark from the theme's appearance setting, the
 * desktop's preference and the window's own two inputs, usesEnvironment and inherited. The answer
 * is not stored: a change of either input, or of the theme's look, emits lookChanged, and a reader
 * that asks isDark again gets it computed afresh.
 */
#include "ui/quick/LFAppearanceModifier.h"

#include "ui/DynamicColor.h"
#include "ui/LFAppearance.h"
#include "ui/quick/LFTheme.h"

#include <QQuickWindow>
#include <QtQml/qqml.h>

namespace corvane {

LFAppearanceModifier::LFAppearanceModifier(QObject* window)
    : QObject(window)
    , theme_(LFTheme::sharedInstance())
{
    connect(theme_, &LFTheme::lookChanged, this, &LFAppearanceModifier::lookChanged);
    connect(theme_, &LFTheme::deskFlip, this, [this](bool on) {
        // A repeated signal with the same state is dropped, so flippedChanged marks real
        // transitions.
        if (flipped_ != on) {
            flipped_ = on;
            Q_EMIT flippedChanged();
        }
    });
}

LFAppearanceModifier* LFAppearanceModifier::qmlAttachedProperties(QObject* object)
{
    return new LFAppearanceModifier(object);
}

LFAppearanceModifier* LFAppearanceModifier::of(QQuickWindow* window)
{
    return qobject_cast<LFAppearanceModifier*>(qmlAttachedPropertiesObject<LFAppearanceModifier>(window, true));
}

LFAppearanceModifier* LFAppearanceModifier::existing(QQuickWindow* window)
{
    return qobject_cast<LFAppearanceModifier*>(qmlAttachedPropertiesObject<LFAppearanceModifier>(window, false));
}

void LFAppearanceModifier::setUsesEnvironment(bool usesEnvironment)
{
    if (usesEnvironment_ != usesEnvironment) {
        usesEnvironment_ = usesEnvironment;
        Q_EMIT lookChanged();
    }
}

QString LFAppearanceModifier::inherited() const
{
    if (!inheritedDark_)
        return {};
    return *inheritedDark_ ? QStringLiteral("dark") : QStringLiteral("light");
}

// Matching is exact: any string other than "dark" or "light", "Dark" included, means unknown, and
// inherited() then reads back as empty.
void LFAppearanceModifier::setInherited(const QString& scheme)
{
    std::optional<bool> dark;
    if (scheme == QLatin1String("dark"))
        dark = true;
    else if (scheme == QLatin1String("light"))
        dark = false;
    if (inheritedDark_ != dark) {
        inheritedDark_ = dark;
        Q_EMIT lookChanged();
    }
}

bool LFAppearanceModifier::contentIsDark() const
{
    if (!theme_)
        return false;
    return windowContentIsDark(theme_->appearanceSetting(), usesEnvironment_, inheritedDark_,
                               theme_->desktopPrefersDark());
}

bool LFAppearanceModifier::isDark() const
{
    // lookFor has the last word, so during a desk flip this can differ from contentIsDark.
    return theme_ ? theme_->lookFor(contentIsDark()).dark : false;
}

} // namespace corvane
