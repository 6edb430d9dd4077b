// The Similar Photos page's actions over 2,000 photos in sets of two to five, through the page
// and the view model as the page calls them.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "tools/photos/view/SimilarPhotosPageModel.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <array>
#include <cstdio>

namespace corvane::bench {

namespace {

// Two to five photos a set adds up to 14 photos for every four sets, so 2,000 photos make 572
// sets. Raising the count also raises the number of files written to disk before the timing
// starts.
constexpr int photoCount = 2'000;

// Sets of two to five photos of a trip folder; sizes, pixels and dates that repeat, so keepers
// tie often.
std::vector<SimilarPhotoGroup> photoSets(const QString& home)
{
    // The running count of photos ends the loop, not the number of sets, so `made` is raised
    // inside the inner loop and also numbers the photos across sets.
    std::vector<SimilarPhotoGroup> sets;
    int made = 0;
    for (int index = 0; made < photoCount; ++index) {
        SimilarPhotoGroup set;
        set.id = QStringLiteral("set-%1").arg(index);
        set.similarityScorePercentage = 90;
        // Sizes cycle through 2, 3, 4 and 5, and the last set takes what is left: 568 sets hold
        // 1,988 photos, the next three hold 9, and the last gets min(5, 3) = 3. A total such as
        // 1,989 would leave a last set of one photo.
        const int size = std::min(2 + index % 4, photoCount - made);
        for (int photo = 0; photo < size; ++photo, ++made) {
            PhotoItem item;
            item.id = QStringLiteral("photo-%1").arg(made);
            item.displayName = QStringLiteral("IMG_%1.jpg").arg(made);
            item.relativePath = QStringLiteral("Trip %1/%2").arg(index % 40).arg(item.displayName);
            item.url = QUrl::fromLocalFile(home + QStringLiteral("/Pictures/") + item.relativePath);
            // Seven sizes from 2.0 to 2.6 million bytes take turns. Photos of one set are numbered
            // in a row and are at most five, so equal sizes occur only between sets.
            item.fileSize = 2'000'000 + (made % 7) * 100'000;
            item.allocatedSize = item.fileSize;
            item.width = 4000;
            item.height = 3000;
            // The first and fourth photo of a set get 12 and the others 8, so sets of four or five
            // have two photos that tie at the top.
            item.megapixels = photo % 3 == 0 ? 12 : 8;
            // Sets lie a day apart. Photos of even sets are one second apart and those of odd sets
            // ten minutes: the third photo of set 1 is 86,400 + 1,200 seconds after the base,
            // while a whole even set of four spans three seconds.
            item.capturedDate = FileTimestamp{1'700'000'000 + index * 86'400 + photo * (index % 2 == 0 ? 1 : 600), 0};
            set.items.push_back(std::move(item));
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

} // namespace

// Runs one session in order, each action starting from the state the one before left. Moving or
// dropping a step therefore changes what the later ones measure.
void benchPhotos(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    PerformanceCacheActivityCenter center;
    DiskWorkCoordinator diskWork;
    // The detect step below refers to this list and the later actions take their ids from it, so
    // it has to outlive the model and stay unchanged.
    const std::vector<SimilarPhotoGroup> found = photoSets(home.home());
    // The photos are there, as they would be after a scan.
    for (const SimilarPhotoGroup& set : found) {
        for (const PhotoItem& photo : set.items)
            BenchHome::plantFile(photo.url.toLocalFile());
    }

    // The costly steps of a scan and a removal become lambdas with ready answers, so the timings
    // leave out reading and comparing images.
    SimilarPhotosViewModel::Environment environment;
    environment.scan.prepare = [](const QList<AuthorizedScanRoot>&,
                                  const PhotoCandidatePreparationService::ProgressHandler&, const std::stop_token&) {
        PhotoCandidatePreparationService::Preparation prepared;
        // One blank candidate is enough, as the detect step ignores what it is handed and answers
        // with the ready sets.
        prepared.candidates.resize(1);
        return prepared;
    };
    // Captured by reference but returned by value, so the model gets its own copy and the ids read
    // from `found` later still hold.
    environment.scan.detect = [&found](std::vector<SimilarPhotosService::CandidatePhoto>, int,
                                       const SimilarPhotosService::ProgressHandler&,
                                       const std::stop_token&) { return found; };
    environment.scan.stopAccess = [](const std::vector<ResolvedScanRoot>&) {};
    // Every photo reads as scanned, each a file of its own; every other one handed over goes.
    environment.removal.checkFile = [](const PhotoItem& photo) {
        // The number comes from the photo's id and the size from the photo itself, so checking the
        // same photo twice gives the same answer.
        return std::make_optional(SimilarPhotosService::CheckedFile{1, quint64(qHash(photo.id)), photo.fileSize, {}});
    };
    environment.removal.removeFiles = [](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>&,
                                         RemovalMode) {
        UserSelectedFileTrashResult result;
        // Takes the even positions: of five items, 0, 2 and 4 are reported as moved. The files
        // themselves stay where they are.
        for (qsizetype index = 0; index < items.size(); index += 2) {
            result.movedItemIdentifiers.insert(items[index].id);
            result.trashedBytes += 2'000'000;
        }
        return result;
    };
    // The model gets plain pointers to these locals. They are declared before it and so are
    // destroyed after it.
    environment.diskWork = &diskWork;
    environment.activityCenter = &center;
    environment.defaults = &defaults;
    environment.paths = home.appPaths();
    environment.now = [] { return QDateTime::currentDateTimeUtc(); };

    // The model is declared before the window, so the window and its bindings go first and never
    // look at a destroyed view model.
    SimilarPhotosViewModel model(nullptr, nullptr, environment);
    PageWindow window(defaults, QStringLiteral("Corvane.Tools.Photos"), QStringLiteral("SimilarPhotosView"),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(&model)}});
    // The QML view holds the page model, so it is read from the view's property. It is null when
    // the view is missing or the property holds another type.
    auto* const shown = window.view() ? window.view()->property("page").value<SimilarPhotosPageModel*>() : nullptr;
    if (shown == nullptr) {
        std::fprintf(stderr, "the Similar Photos page has no page model\n");
        return;
    }
    SimilarPhotosPageModel& page = *shown;

    const QString tool = QStringLiteral("photos");
    const auto loaded = [&model] { return model.phase() == SimilarPhotosViewModel::Phase::loaded; };
    // The phase goes along as the condition to reach, as the return of startScan does not by
    // itself show that the sets have arrived.
    timer.time(
        tool, QStringLiteral("scan_loaded"), [&] { model.startScan({}); }, loaded);

    using Policy = SimilarPhotosViewModel::SelectionPolicy;
    // The smart policy stands in twice: first over the selection the scan left, then right after
    // everything was deselected, where it has to tick from nothing.
    const std::array<std::pair<Policy, const char*>, 7> policies{{
        {Policy::smartly, "auto_select_keep_the_sharpest"},
        {Policy::oldest, "auto_select_oldest"},
        {Policy::newest, "auto_select_newest"},
        {Policy::smallest, "auto_select_smallest"},
        {Policy::largest, "auto_select_largest"},
        {Policy::deselectAll, "auto_select_deselect_all"},
        {Policy::smartly, "auto_select_keep_the_sharpest_from_none"},
    }};
    for (const auto& [policy, name] : policies)
        timer.time(tool, QLatin1String(name), [&model, policy] { model.applySelectionPolicy(policy, QString()); });

    // The filter for all sets comes last, so sorting and searching run over the whole list. The
    // names carry the enum's number, so reordering the enum renames the timings.
    for (const auto filter :
         {SimilarPhotoViews::Filter::bursts, SimilarPhotoViews::Filter::lookalikes, SimilarPhotoViews::Filter::all})
        timer.time(tool, QStringLiteral("filter_%1").arg(int(filter)), [&page, filter] { page.setSetFilter(filter); });
    using Sort = SimilarPhotosViewModel::SortOption;
    for (const Sort option : {Sort::name, Sort::date, Sort::size})
        timer.time(tool, QStringLiteral("sort_%1").arg(int(option)),
                   [&model, option] { model.setSortOptionValue(option); });
    timer.time(tool, QStringLiteral("sort_ascending"), [&model] { model.setSortAscending(!model.sortAscending()); });
    // The text is the start of eleven folder names, "Trip 1" and "Trip 10" to "Trip 19", out of
    // forty.
    timer.time(tool, QStringLiteral("search_text"), [&model] { model.setSearchText(QStringLiteral("Trip 1")); });
    timer.time(tool, QStringLiteral("search_cleared"), [&model] { model.setSearchText(QString()); });

    // With 572 sets this is set-286, which holds four photos, photo-999 to photo-1002. The one
    // toggled below is the last of them.
    const QString middle = found[found.size() / 2].id;
    timer.time(tool, QStringLiteral("focus_set"), [&model, &middle] { model.focus(middle); });
    const QString photo = found[found.size() / 2].items.back().id;
    timer.time(tool, QStringLiteral("toggle_one_photo"),
               [&model, &photo, &middle] { model.toggleSelection(photo, middle); });
    // The ids are gathered inside the timed call, a cost of four appends for this set.
    timer.time(tool, QStringLiteral("band_over_the_set"), [&page, &found] {
        QStringList ids;
        for (const PhotoItem& item : found[found.size() / 2].items)
            ids.append(item.id);
        page.applySetSelection(ids);
    });
    timer.time(tool, QStringLiteral("keep_the_best_of_one_set"),
               [&model, &middle] { model.applySelectionPolicy(Policy::smartly, middle); });

    timer.time(tool, QStringLiteral("ignore_set"), [&model, &middle] { model.ignoreGroup(middle); });
    timer.time(tool, QStringLiteral("clear_ignore_rules"), [&model] { model.clearIgnoreRules(); });

    // The actions above left a mixed selection. Ticking again over all sets and letting it settle,
    // both untimed, gives the removal a known start and keeps the ticking out of its time.
    model.applySelectionPolicy(Policy::smartly, QString());
    ActionTimer::settle();
    const auto completed = [&model] { return model.phase() == SimilarPhotosViewModel::Phase::completed; };
    // The removal step reports every other photo as moved, so about half of the ticked ones are
    // still there for the results shown next.
    timer.time(
        tool, QStringLiteral("remove_ticked_half_moved"), [&model] { model.removeSelected(false); }, completed);
    timer.time(tool, QStringLiteral("review_remaining"), [&model] { model.returnToResults(); });
    timer.time(tool, QStringLiteral("start_over"), [&model] { model.startOver(); });
}

} // namespace corvane::bench
