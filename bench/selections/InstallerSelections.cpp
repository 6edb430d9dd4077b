// The Installers page's actions over 5,000 installers in Downloads, through the view model as
// the page calls it. The removal stands in for the trash-finds remover and moves everything
// it is given, so only the page's work is timed.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"

#include "cleanup/removal/UserSelectedFileTrashResult.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/smartscan/installers/InstallersViewModel.h"
#include "tools/smartscan/trashfinds/InstallerFile.h"
#include "tools/smartscan/trashfinds/TrashFind.h"

#include <QDateTime>
#include <QList>
#include <QVariant>

#include <cstdio>

namespace corvane::bench {

namespace {

constexpr int installerCount = 5'000;
// Must divide installerCount evenly, as the tick loop steps by their quotient: 5,000 / 1,000 = 5
// ticks indexes 0, 5, 10 and so on up to 4,995. A quotient of 1 would also tick index 1, which has
// to stay free for the last single tick.
constexpr int tickedInstallers = 1'000;

// Disk images and packages of years of downloads, largest first, a third of them of an app
// still installed.
QList<InstallerFile> installers(const QString& home, const QDateTime& now)
{
    QList<InstallerFile> made;
    made.reserve(installerCount);
    for (int index = 0; index < installerCount; ++index) {
        InstallerFile file;
        const QString name = QStringLiteral("Setup %1.%2").arg(index).arg(index % 2 == 0 ? u"dmg" : u"pkg");
        // The id is the path below home, such as "Downloads/Setup 0.dmg", and the url is that path
        // with home in front. The index in the name keeps ids unique, which the toggles rely on.
        file.find.id = QStringLiteral("Downloads/") + name;
        file.find.url = home + QLatin1Char('/') + file.find.id;
        file.find.group = TrashFindGroup::installer;
        file.find.ruleIdentifier = QStringLiteral("trash.installers");
        // Each installer is 90,000 bytes smaller than the one before, so the list is already in
        // size order. The last one, index 4,999, still has 50,090,000 bytes; beyond 5,556
        // installers the size would fall below zero.
        file.find.bytes = 500'000'000 - qint64(index) * 90'000;
        file.find.logicalSize = file.find.bytes;
        // At 20,000 seconds apart, the oldest lies 99,980,000 seconds back, a little over three
        // years.
        file.find.modified = now.addSecs(-qint64(index) * 20'000);
        if (index % 3 == 0)
            file.installedApp = QStringLiteral("App %1").arg(index);
        made.append(std::move(file));
    }
    return made;
}

} // namespace

// The steps run in a fixed order on one model, each starting from the state the step before it
// left.
void benchInstallers(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    const QDateTime now = QDateTime::currentDateTime();
    const QList<InstallerFile> found = installers(home.home(), now);
    InstallersViewModel::Environment environment;
    // The model's clock is held at the moment the installers' dates were counted back from, so
    // ages do not shift during the run.
    environment.now = [now] { return now; };
    InstallersViewModel model(
        home.home(), [found](const QString&) { return found; },
        [](const QList<TrashFind>& finds, LFRemovalMethod) {
            UserSelectedFileTrashResult result;
            for (const TrashFind& find : finds) {
                result.movedItemIdentifiers.insert(find.id);
                result.trashedBytes += find.bytes;
            }
            return std::optional<UserSelectedFileTrashResult>(result);
        },
        [] { return true; }, std::move(environment));
    PageWindow window(defaults, QStringLiteral("Corvane.Tools.Installers"), QStringLiteral("InstallersView"),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(&model)}});
    if (!window.isLoaded()) {
        std::fprintf(stderr, "the Installers page did not load\n");
        return;
    }

    const QString tool = QStringLiteral("installers");
    using State = InstallersViewModel::State;
    const auto ready = [&model] { return model.state() == State::ready; };
    timer.time(
        tool, QStringLiteral("scan_loaded"), [&model] { model.scan(); }, ready);
    timer.time(tool, QStringLiteral("tick_one"), [&model, &found] { model.toggle(found.constFirst().id()); });
    timer.time(tool, QStringLiteral("untick_one"), [&model, &found] { model.toggle(found.constFirst().id()); });
    // These ticks are setup and are not timed.
    for (int index = 0; index < tickedInstallers; ++index)
        model.toggle(found.at(index * (installerCount / tickedInstallers)).id());
    ActionTimer::settle();
    // Index 1 is not a multiple of 5, so this toggle adds a tick to the thousand instead of
    // clearing one.
    timer.time(tool, QStringLiteral("tick_one_of_%1").arg(tickedInstallers + 1),
               [&model, &found] { model.toggle(found.at(1).id()); });
    timer.time(
        tool, QStringLiteral("remove_ticked"),
        [&model] { model.removeSelected(InstallersViewModel::RemovalMethod::moveToTrash); },
        [&model] { return model.state() == State::completed; });
    timer.time(tool, QStringLiteral("review_remaining"), [&model] { model.reviewRemaining(); });
    timer.time(
        tool, QStringLiteral("start_over"), [&model] { model.startOver(); }, ready);
}

} // namespace corvane::bench
