// The Duplicates page's actions over 30,000 groups, through the page model and the view model as
// the page calls them.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "tools/duplicates/DuplicateFinderViewModel.h"
#include "tools/duplicates/DuplicateGroupListModel.h"
#include "tools/duplicates/view/DuplicateFinderPageModel.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace corvane::bench {

namespace {

// Every group has two copies and every tenth a third, which makes 60,000 + 3,000 files. With 1,500
// folders, 20 groups share each pair of folders.
constexpr int duplicateGroupCount = 30'000;
constexpr int duplicateFolderCount = 1'500;

// Pairs of copies between a folder of Documents and its copy in Downloads (every tenth group has
// a third copy on the Desktop), at depths and with dates that repeat, so keepers tie often.
std::vector<DuplicateGroup> duplicateGroups(const QString& home)
{
    static const std::array<const char*, 6> endings{"jpg", "pdf", "mp3", "zip", "mov", "txt"};
    std::vector<DuplicateGroup> groups;
    groups.reserve(duplicateGroupCount);
    for (int index = 0; index < duplicateGroupCount; ++index) {
        DuplicateGroup group;
        const int folder = index % duplicateFolderCount;
        // 1,500 is a multiple of 6, so the files of one folder share their ending: folder-7 has
        // files 7, 1507, 3007 and so on, all pdf.
        const QString name = QStringLiteral("file-%1.%2").arg(index).arg(QLatin1String(endings[index % 6]));
        // Sizes repeat every 7,000 groups (groups 5 and 7,005 both have 1,000,655 bytes), so the
        // size cannot tell groups apart. The identifier adds the index, in hexadecimal padded to
        // 64 digits: 255 gives 62 zeros and ff.
        group.fileSize = 1'000'000 + (index % 7000) * 131;
        group.id = QStringLiteral("%1:%2").arg(group.fileSize).arg(index, 64, 16, QLatin1Char('0'));
        group.fullHash = group.id;
        QStringList paths{
            QStringLiteral("%1/Documents/Projects/folder-%2/%3").arg(home).arg(folder).arg(name),
            QStringLiteral("%1/Downloads/folder-%2 copy/%3").arg(home).arg(folder).arg(name),
        };
        if (index % 10 == 0)
            paths.append(QStringLiteral("%1/Desktop/%2").arg(home, name));
        for (qsizetype copy = 0; copy < paths.size(); ++copy) {
            DuplicateFileItem item;
            item.id = QStringLiteral("copy-%1-%2").arg(index).arg(copy);
            item.url = QFile::encodeName(paths[copy]);
            item.displayName = name;
            item.logicalSize = group.fileSize;
            // Rounded up to whole blocks of 4,096 bytes: 1,000,000 becomes 245 blocks, 1,003,520
            // bytes.
            item.allocatedSize = (group.fileSize + 4095) / 4096 * 4096;
            // Every third group's copies share their date: the keeper is the first listed.
            const qint64 seconds = 1'600'000'000 + (index % 3 == 0 ? 0 : (index + copy * 7) % 5000) * 60;
            // In the other groups the copies lie 7 minutes apart, the first one oldest, except
            // where the minutes reach 5,000 and wrap: in group 4,999 the first copy has minute
            // 4,999 and the second minute 6, so the second is the older.
            item.modificationDate = FileTimestamp{seconds, 0};
            item.duplicateCategory = duplicateCategoryOfPath(paths[copy]);
            item.category = toString(item.duplicateCategory);
            group.items.push_back(std::move(item));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace

// Gives the view model services that answer without reading the disk, then times one way through
// the page: scan, selection policies, view mode and categories, single groups, folder pairs,
// removal. The steps share one selection, and each starts from what the last one left; between
// some of them a policy is chosen and settled untimed, to fill the selection again. The services
// hold `found` and the stores by reference or address, so those are declared before the model and
// outlive it.
void benchDuplicates(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    PerformanceCacheActivityCenter center;
    DiskWorkCoordinator diskWork;
    const std::vector<DuplicateGroup> found = duplicateGroups(home.home());
    // The copies are there, as they would be after a scan.
    for (const DuplicateGroup& group : found) {
        // The planted files are empty: the sizes and dates are in the items alone, and checkCopy
        // below answers from the item, not from the disk.
        for (const DuplicateFileItem& item : group.items)
            BenchHome::plantFile(QFile::decodeName(item.url));
    }

    DuplicateFinderViewModel::Environment environment;
    environment.scan.prepare = [](const QList<AuthorizedScanRoot>&, qint64,
                                  const DuplicateCandidatePreparationService::ProgressHandler&,
                                  const std::stop_token&) {
        DuplicateScanServices::Preparation prepared;
        // One pair of blank files, whatever folders are asked for; detect does not look at the
        // size groups and gives all of `found`.
        prepared.sizeGroups = {{DuplicateCandidateFile{}, DuplicateCandidateFile{}}};
        return prepared;
    };
    environment.scan.detect = [&found](const DuplicateCandidatePreparationService::SizeGroups&,
                                       const DuplicateDetectorService::ProgressHandler&,
                                       const std::stop_token&) { return found; };
    environment.scan.stopAccess = [](const std::vector<ResolvedScanRoot>&) {};
    // Every copy reads as it did, each a file of its own.
    auto nextInode = std::make_shared<std::atomic<std::uint64_t>>(1);
    // The counter is held by a shared pointer so that copies of this function count on together,
    // and it is atomic so that calls from several threads still get different numbers.
    environment.scan.checkCopy = [nextInode](const DuplicateFileItem& copy, const QString&) {
        DuplicateCopyCheck check;
        check.matches = true;
        check.source = FingerprintSource{FileIdentity{1, (*nextInode)++}, copy.logicalSize,
                                         copy.modificationDate.value_or(FileTimestamp{}), false, 1};
        return check;
    };
    // Every other group's copies go; the rest are left in place.
    environment.makeRemover = [](bool) {
        // Of 5 items, those at 0, 2 and 4 are told as moved. The planted files are not touched,
        // and each moved item counts 4,096 bytes whatever its size.
        return [](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>&, RemovalMode) {
            UserSelectedFileTrashResult result;
            for (qsizetype index = 0; index < items.size(); index += 2) {
                result.movedItemIdentifiers.insert(items[index].id);
                result.trashedBytes += 4096;
            }
            return result;
        };
    };
    environment.diskWork = &diskWork;
    environment.activityCenter = &center;
    environment.defaults = &defaults;
    environment.paths = home.appPaths();
    environment.now = [] { return QDateTime::currentDateTimeUtc(); };

    DuplicateFinderViewModel model(environment);
    PageWindow window(defaults, QStringLiteral("Corvane.Tools.Duplicates"), QStringLiteral("DuplicateFinderView"),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(&model)},
                       {QStringLiteral("defaults"), QVariant::fromValue(static_cast<QObject*>(&defaults))}});
    auto* const shown = window.view() ? window.view()->property("page").value<DuplicateFinderPageModel*>() : nullptr;
    if (shown == nullptr) {
        std::fprintf(stderr, "the Duplicates page has no page model\n");
        return;
    }
    DuplicateFinderPageModel& page = *shown;

    const QString tool = QStringLiteral("duplicates");
    const auto loaded = [&model] { return model.phase() == DuplicateFinderViewModel::Phase::loaded; };
    timer.time(
        tool, QStringLiteral("scan_loaded"), [&] { model.startScan({}); }, loaded);

    using Policy = DuplicateSelectionPolicy;
    // The order matters: keepShallowest comes once after smart, changing ticks already set, and
    // once after deselectAll, setting them from none.
    const std::array<std::pair<Policy, const char*>, 6> policies{{
        {Policy::smart, "auto_select_smart"},
        {Policy::keepShallowest, "auto_select_keep_shortest_path"},
        {Policy::keepOldest, "auto_select_keep_oldest"},
        {Policy::keepNewest, "auto_select_keep_newest"},
        {Policy::deselectAll, "auto_select_deselect_all"},
        {Policy::keepShallowest, "auto_select_keep_shortest_path_from_none"},
    }};
    for (const auto& [policy, name] : policies)
        timer.time(tool, QLatin1String(name), [&page, policy] { page.choosePolicy(int(policy)); });

    timer.time(tool, QStringLiteral("deselect_all_button"), [&page] { page.deselectAll(); });
    page.choosePolicy(int(Policy::smart));
    // Handles what the choice posted here, so that its work is not counted in the next timing,
    // which then clears a full selection.
    ActionTimer::settle();
    timer.time(tool, QStringLiteral("deselect_all_after_smart"), [&page] { page.deselectAll(); });

    // The files mode's list, detail and pills are made as it opens.
    timer.time(tool, QStringLiteral("view_by_file"),
               [&page] { page.setViewMode(DuplicateFinderPageModel::ViewMode::Files); });
    timer.time(tool, QStringLiteral("select_all_shortcut"), [&page] { page.selectAllShortcut(); });
    timer.time(tool, QStringLiteral("clear_selection_shortcut"), [&page] { page.clearSelectionShortcut(); });

    // Starts at 1 because 0 is all categories; the step after the loop goes back to that, so the
    // later ones see every group.
    for (int category = 1; category < int(allDuplicateCategories.size()); ++category)
        timer.time(tool, QStringLiteral("category_%1").arg(category),
                   [&page, category] { page.chooseCategory(category); });
    timer.time(tool, QStringLiteral("category_all"), [&page] { page.chooseCategory(0); });

    page.choosePolicy(int(Policy::smart));
    ActionTimer::settle();
    const QString firstGroup = model.groups().front().id;
    const QString firstCopy = model.groups().front().items.front().id;
    timer.time(tool, QStringLiteral("select_group_row"),
               [&model] { model.setSelectedGroupIdentifierText(model.groups()[model.groups().size() / 2].id); });
    timer.time(tool, QStringLiteral("toggle_one_copy"), [&] { model.toggleItem(firstCopy, firstGroup); });
    timer.time(tool, QStringLiteral("marquee_one_group"), [&] {
        QStringList ids;
        for (const DuplicateFileItem& item : model.groups().front().items)
            ids.append(item.id);
        page.applySelection(ids);
    });
    // Read once, before the timing, so that both toggles and the review act on the same pair even
    // if the rows change their order.
    const QString firstPair = page.pairRows()->value(0, int(DuplicateFinderPageModel::PairRole::pairId)).toString();
    timer.time(tool, QStringLiteral("toggle_folder_pair"), [&page, &firstPair] { page.togglePair(firstPair); });
    timer.time(tool, QStringLiteral("toggle_folder_pair_again"), [&page, &firstPair] { page.togglePair(firstPair); });
    timer.time(tool, QStringLiteral("review_folder_pair"), [&page, &firstPair] { page.reviewPair(firstPair); });

    // clear_ignore_rules below takes back the rule made here, so the later steps have the whole
    // list again.
    timer.time(tool, QStringLiteral("ignore_group"), [&page] { page.ignoreGroup(page.filteredGroup(0)); });
    timer.time(tool, QStringLiteral("clear_ignore_rules"), [&model] { model.clearIgnoreRules(); });

    // Clicking Remove comes long after the ticks' marks and the keeper's note have faded in, so
    // the removal waits for their fades (a fifth of a second) rather than timing their frames as
    // its own.
    page.choosePolicy(int(Policy::smart));
    ActionTimer::settle();
    QObject* const view = window.view();
    QElapsedTimer sinceTicked;
    sinceTicked.start();
    // The test holds back until 400 milliseconds have passed, twice the length of a fade, and then
    // asks for every mark to be at an end of its fade. The items are searched anew on each call,
    // as the list may make or drop some meanwhile.
    ActionTimer::settle([view, &sinceTicked] {
        if (sinceTicked.elapsed() < 400)
            return false;
        for (const char* name : {"keeperNote", "checkmark"}) {
            for (const QQuickItem* item : view->findChildren<QQuickItem*>(QLatin1String(name))) {
                // An opacity strictly between 0 and 1 means that a fade still runs.
                if (item->opacity() != 0 && item->opacity() != 1)
                    return false;
            }
        }
        return true;
    });
    const auto completed = [&model] { return model.phase() == DuplicateFinderViewModel::Phase::completed; };
    // The remover leaves every other item in place, so the run completes with some copies left,
    // which is what review_remaining has to show.
    timer.time(
        tool, QStringLiteral("remove_ticked_half_moved"), [&model] { model.removeSelected(false); }, completed);
    timer.time(tool, QStringLiteral("review_remaining"), [&model] { model.reviewRemaining(); });
    // Comes last, as the steps above work on the loaded groups or on the removal's result.
    timer.time(tool, QStringLiteral("start_over"), [&model] { model.startOver(); });
}

} // namespace corvane::bench
