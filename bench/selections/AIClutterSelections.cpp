// The AI Clutter page's actions over 2,000 downloaded model folders besides the tools' caches
// and logs, through the page model and the view model as the page calls them. Every place is
// planted in the throw-away home, so the clean finds it there; the cleaner's removal stands in
// for the file manager's and removes nothing.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"

#include "cleanup/removal/RemovalTarget.h"
#include "platform/apps/RunningApplicationInstance.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/aiclutter/AIClutterCleaner.h"
#include "tools/aiclutter/AIClutterItem.h"
#include "tools/aiclutter/AIClutterKind.h"
#include "tools/aiclutter/AIClutterViewModel.h"
#include "tools/aiclutter/AITool.h"
#include "tools/aiclutter/view/AIClutterPageModel.h"
#include "ui/remove/LFRemovalMethod.h"
#include "ui/remove/LFRemoveDialog.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QSet>
#include <QUrl>
#include <QVariant>

#include <cstdio>
#include <optional>
#include <stop_token>

namespace corvane::bench {

namespace {

constexpr int modelFolders = 2'000;
constexpr int otherPlaces = 300;

// The item over its one location, planted as an empty file with the identity the scan saw.
void plant(AIClutterItem& item, const QString& path)
{
    BenchHome::plantFile(path);
    ItemAttributes attributes;
    readItemAttributes(QFile::encodeName(path).constData(), &attributes);
    item.urls = {path};
    item.locationIdentities = {attributes.identity};
    item.locationBytes = {item.bytes};
}

// Models of the two model tools, each its own folder, then caches and logs of the others.
QList<AIClutterItem> clutter(const QString& home)
{
    QList<AIClutterItem> made;
    for (int index = 0; index < modelFolders; ++index) {
        AIClutterItem item;
        const bool hub = index % 4 != 0;
        item.tool = hub ? AITool::huggingFace : AITool::ollama;
        item.kind = AIClutterKind::models;
        const QString key = QStringLiteral("publisher%1/model-%2").arg(index % 50).arg(index);
        item.id = aiClutterItemIdentifier(item.tool, item.kind, key);
        item.title = key;
        item.detail = QStringLiteral("Downloaded model");
        item.bytes = 8'000'000'000 - qint64(index) * 3'000'000;
        plant(
            item,
            hub ? home
                    + QStringLiteral("/.cache/huggingface/hub/models--publisher%1--model-%2").arg(index % 50).arg(index)
                : home + QStringLiteral("/.ollama/models/blobs/sha256-%1").arg(index));
        made.append(std::move(item));
    }
    const AITool others[] = {AITool::claude, AITool::cursor, AITool::chatGPT, AITool::windsurf};
    // A place of each of those tools that the cleaner may remove from.
    const char* const places[] = {"Library/Logs/Claude", "Library/Application Support/Cursor/Cache",
                                  "Library/Caches/com.openai.chat", "Library/Application Support/Windsurf/logs"};
    const AIClutterKind kinds[] = {AIClutterKind::caches, AIClutterKind::logs, AIClutterKind::sessions};
    for (int index = 0; index < otherPlaces; ++index) {
        AIClutterItem item;
        item.tool = others[index % 4];
        item.kind = kinds[index % 3];
        const QString key = QStringLiteral("place %1").arg(index);
        item.id = aiClutterItemIdentifier(item.tool, item.kind, key);
        item.title = key;
        item.bytes = 50'000'000 + qint64(index) * 100'000;
        plant(item,
              home + QLatin1Char('/') + QLatin1String(places[index % 4]) + QStringLiteral("/place-%1").arg(index));
        made.append(std::move(item));
    }
    return made;
}

} // namespace

void benchAIClutter(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    const QList<AIClutterItem> found = clutter(home.home());
    AIClutterViewModel::Environment environment;
    environment.home = home.home();
    environment.claudeTemp = home.filePath(QStringLiteral("claude-tmp"));
    AIClutterCleaner cleaner;
    cleaner.home = home.home();
    cleaner.claudeTemp = environment.claudeTemp;
    cleaner.remove = [](const RemovalTarget&, LFRemovalMethod) {};
    cleaner.freeSpace = [](const QString&) { return std::optional<qint64>(100'000'000'000); };
    environment.cleaner = cleaner;
    environment.openTools = [] { return QSet<AITool>(); };
    environment.runScan = [found](const AIClutterScanner&, const AIClutterScanner::Progress&, std::stop_token) {
        return found;
    };
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    environment.reopenApplications = [](const QList<QUrl>&) {};
    AIClutterViewModel model(std::move(environment));
    PageWindow window(defaults, QStringLiteral("Corvane.Tools.AIClutter"), QStringLiteral("AIClutterView"),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(&model)},
                       {QStringLiteral("defaults"), QVariant::fromValue(static_cast<QObject*>(&defaults))}});
    auto* const shown = window.view() ? window.view()->property("page").value<AIClutterPageModel*>() : nullptr;
    if (shown == nullptr) {
        std::fprintf(stderr, "the AI Clutter page has no page model\n");
        return;
    }
    AIClutterPageModel& page = *shown;

    const QString tool = QStringLiteral("aiclutter");
    using State = AIClutterViewModel::State;
    using Kind = AIClutterViewModel::Kind;
    const auto ready = [&model] { return model.stateCase() == State::Ready; };
    timer.time(
        tool, QStringLiteral("scan_loaded"), [&model] { model.scan(); }, ready);
    timer.time(tool, QStringLiteral("show_models"), [&page] { page.focus(Kind::Models); });
    timer.time(tool, QStringLiteral("tick_one"), [&model, &found] { model.toggle(found.constFirst().id); });
    timer.time(tool, QStringLiteral("untick_one"), [&model, &found] { model.toggle(found.constFirst().id); });
    timer.time(tool, QStringLiteral("tick_all_models"), [&model] { model.toggleKind(Kind::Models); });
    timer.time(tool, QStringLiteral("tick_one_more"), [&model, &found] { model.toggle(found.constLast().id); });
    timer.time(tool, QStringLiteral("untick_all_models"), [&model] { model.toggleKind(Kind::Models); });
    timer.time(tool, QStringLiteral("tick_all_models_again"), [&model] { model.toggleKind(Kind::Models); });
    timer.time(tool, QStringLiteral("show_caches"), [&page] { page.focus(Kind::Caches); });
    timer.time(tool, QStringLiteral("ask_to_remove"), [&page] { page.requestRemoval(); });
    // Confirmed in the dialog asked for, as its button does: the clean starts and the dialog
    // leaves, so the page is not measured with a dialog left over it.
    timer.time(
        tool, QStringLiteral("remove_ticked"),
        [&page, &model] {
            if (LFRemoveDialog* const dialog = page.removal()->dialog()) {
                dialog->confirm();
                return;
            }
            std::fprintf(stderr, "the AI Clutter page showed no remove dialog\n");
            (void)model.clean(LFRemovalMethod::deletePermanently);
        },
        [&model] { return model.stateCase() == State::Completed; });
    timer.time(tool, QStringLiteral("review_remaining"), [&model] { model.reviewRemaining(); });
    timer.time(tool, QStringLiteral("start_over"), [&model] { model.startOver(); });
}

} // namespace corvane::bench
