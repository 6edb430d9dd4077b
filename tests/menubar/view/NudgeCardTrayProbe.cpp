// Shows a tray icon and the nudge card beside it on the X display it is given, then clicks
// "Not now" the way a person would (through the X server), and prints what it saw, one fact a
// line, for the test that started it:
//   tray <x> <y> <width> <height>      the icon's rectangle on screen
//   screen <x> <y> <width> <height>    the screen's available area
//   card <x> <y> <width> <height>      the card's visible rectangle on screen
//   focused <yes|no>                   whether the card's window took the focus
//   iconClick <yes|no>                 whether a click on the icon, with the card up, reached it
//   notNow <yes|no>                    whether the first click reached the engine
#include "menubar/TrayStatusItem.h"
#include "menubar/card/NudgeCardWindow.h"

#include "PendingNudgeEngine.h"
#include "support/QuickItemSearch.h"
#include "ui/quick/LFMotion.h"
#include "ui/quick/LFTheme.h"

#include <QApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_MenuBarPlugin)

namespace {

void trayProbeSay(const char* fact, const QRectF& rect)
{
    std::printf("%s %g %g %g %g\n", fact, rect.x(), rect.y(), rect.width(), rect.height());
    std::fflush(stdout);
}

void trayProbeSay(const char* fact, bool yes)
{
    std::printf("%s %s\n", fact, yes ? "yes" : "no");
    std::fflush(stdout);
}

// Through the X server, as a person's click arrives.
void trayProbeClick(const QPointF& at)
{
    QProcess pointer;
    pointer.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(qRound(at.x())),
                   QString::number(qRound(at.y())), QStringLiteral("click"), QStringLiteral("1")});
    pointer.waitForFinished(10'000);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    constexpr int guardMs = 10'000;
    if (!QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, guardMs))
        return 2;

    corvane::test::TemporaryDirectory folder;
    corvane::UserDefaults settings(folder.filePath(QStringLiteral("look.plist")));
    corvane::LFTheme theme(settings, nullptr);
    corvane::LFMotion motion(nullptr, nullptr);
    corvane::LFTheme::setSharedInstance(&theme);
    corvane::LFMotion::setSharedInstance(&motion);

    corvane::test::PendingNudgeEngine host;
    if (!corvane::test::finishesThroughEventLoop(host.engine->tick()) || !host.engine->pending())
        return 3;

    QSystemTrayIcon icon(corvane::TrayStatusItem::glyph());
    icon.show();
    // The icon is embedded at the tray's origin first, then moved into its place at the right.
    if (!QTest::qWaitFor([&] { return !icon.geometry().isEmpty() && icon.geometry().x() > 0; }, guardMs))
        return 4;
    trayProbeSay("tray", icon.geometry());

    corvane::NudgeCardWindow cards(24, QDBusConnection(QStringLiteral("no bus")));
    cards.show(*host.engine->pending(), icon.geometry(), host.engine.get());
    QQuickWindow* panel = cards.panel();
    if (panel == nullptr || !QTest::qWaitForWindowExposed(panel))
        return 5;
    QQuickItem* card = corvane::test::findVisualItem(panel->contentItem(), QStringLiteral("nudgeCardView"));
    QQuickItem* notNow = corvane::test::findVisualItem(panel->contentItem(), QStringLiteral("nudgeNotNowButton"));
    if (card == nullptr || notNow == nullptr)
        return 6;
    trayProbeSay("screen", QRectF(panel->screen()->availableGeometry()));
    trayProbeSay("card", QRectF(card->mapToGlobal(QPointF(0, 0)), QSizeF(card->width(), card->height())));
    trayProbeSay("focused", QGuiApplication::focusWindow() == panel);

    // The card's clear border lies over the icon; the icon must still take the click.
    bool iconClicked = false;
    QObject::connect(&icon, &QSystemTrayIcon::activated, [&](QSystemTrayIcon::ActivationReason reason) {
        iconClicked = iconClicked || reason == QSystemTrayIcon::Trigger;
    });
    trayProbeClick(icon.geometry().center());
    trayProbeSay("iconClick", QTest::qWaitFor([&] { return iconClicked; }, guardMs));

    trayProbeClick(notNow->mapToGlobal(QPointF(notNow->width() / 2, notNow->height() / 2)));
    trayProbeSay("notNow", QTest::qWaitFor([&] { return !host.engine->pending(); }, guardMs));
    return 0;
}
