#pragma once

#include <QSizeF>
#include <QString>

namespace corvane {

// The Settings window has one fixed size.
inline constexpr QSizeF kSettingsWindowSize{620, 680};

// The stored settings the scenes bind.
inline QString onboardingCompletedKey()
{
    return QStringLiteral("onboarding.completed");
}
inline QString sidebarFoldedKey()
{
    return QStringLiteral("sidebar.folded");
}
inline QString appearanceKey()
{
    return QStringLiteral("appearance");
}
// True once the user has dealt with the tip that shows how to fold the sidebar.
inline QString foldSidebarTipDoneKey()
{
    return QStringLiteral("tips.foldSidebar.done");
}

// The command that folds the sidebar into its rail and back.
inline QString foldSidebarCommandTitle()
{
    return QStringLiteral("Fold or Unfold Sidebar");
}
inline QString foldSidebarShortcut()
{
    return QStringLiteral("Ctrl+Meta+S");
}

} // namespace corvane
