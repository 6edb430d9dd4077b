#include "tools/duplicates/DuplicateFolderPairs.h"

#include "disk/DiskIndexPaths.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/PlainAscii.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/fs/PathComponentPrefix.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace corvane {

namespace {

QString pairsLowered(QByteArrayView bytes)
{
    if (isPlainAscii(bytes))
        return QString::fromLatin1(bytes).toLower();
    return QString::fromUtf8(bytes).toLower();
}

// "/" and then each name of a standardized path.
QStringList pairsComponents(const QByteArray& standardized)
{
    QStringList components{QStringLiteral("/")};
    for (const QByteArray& piece : standardized.split('/')) {
        if (!piece.isEmpty())
            components.append(pathText(piece));
    }
    return components;
}

// The home folder once, in the forms the tests against it need.
struct PairsHome {
    explicit PairsHome(const QString& home)
        : path(standardizedPathBytes(pathBytes(home)))
        , prefix(path == "/" ? path : path + '/')
        , components(pairsComponents(path))
        , isAscii(isPlainAscii(path))
    {
    }

    // The components of a standardized folder after the home folder's, when it lies at or below
    // it; none otherwise. Paths that agree byte for byte need no decoding.
    std::optional<QStringList> componentsBelow(const QByteArray& folder) const
    {
        if (folder == path)
            return QStringList();
        // Only the names past the home folder's are decoded.
        if (folder.startsWith(prefix))
            return pairsComponents(folder.mid(prefix.size())).mid(1);
        if (isAscii && isPlainAscii(folder))
            return std::nullopt;
        const QStringList folderComponents = pairsComponents(folder);
        if (!pathComponentsHavePrefix(components, folderComponents))
            return std::nullopt;
        return folderComponents.mid(components.size());
    }

    QByteArray path;
    QByteArray prefix;
    QStringList components;
    bool isAscii = false;
};

// The last two names of `path` joined by "/", "Home" for none. Only the names shown are decoded.
QString pairsLastTwoNames(QByteArrayView path)
{
    std::array<QByteArrayView, 2> names;
    int found = 0;
    qsizetype end = path.size();
    while (found < 2) {
        while (end > 0 && path[end - 1] == '/')
            --end;
        if (end == 0)
            break;
        qsizetype first = end;
        while (first > 0 && path[first - 1] != '/')
            --first;
        names[found++] = path.sliced(first, end - first);
        end = first;
    }
    if (found == 0)
        return QStringLiteral("Home");
    if (found == 1)
        return pathText(names[0]);
    return pathText(names[1]) + QLatin1Char('/') + pathText(names[0]);
}

// The label of a folder as text that keeps its bytes.
QString pairsPathLabel(const QByteArray& folder, const PairsHome& home)
{
    const QByteArray standardized = standardizedPathBytes(folder);
    if (standardized == home.path)
        return QStringLiteral("Home");
    if (standardized.startsWith(home.prefix))
        return pairsLastTwoNames(QByteArrayView(standardized).sliced(home.prefix.size()));
    // Byte for byte outside the home folder: the whole path's names.
    if (home.isAscii && isPlainAscii(standardized))
        return pairsLastTwoNames(standardized);
    QStringList kept = home.componentsBelow(standardized).value_or(pairsComponents(standardized).mid(1));
    if (kept.isEmpty())
        return QStringLiteral("Home");
    if (kept.size() > 2)
        kept = kept.mid(kept.size() - 2);
    return kept.join(QLatin1Char('/'));
}

// Shown to people: a byte that is no text reads as U+FFFD, never as the private character
// that keeps it, which fonts draw as a box.
QString pairsDisplayPath(const QByteArray& folder, const PairsHome& home)
{
    return shownPathText(pairsPathLabel(folder, home));
}

// Names that say a folder holds spare copies.
bool pairsNamesACopy(QByteArrayView component)
{
    static const std::array<QString, 9> words{
        QStringLiteral("old"),    QStringLiteral("copy"),    QStringLiteral("copies"),
        QStringLiteral("backup"), QStringLiteral("backups"), QStringLiteral("archive"),
        QStringLiteral("temp"),   QStringLiteral("tmp"),     QStringLiteral("airdrop"),
    };
    const QString lowered = pairsLowered(component);
    return std::find(words.begin(), words.end(), lowered) != words.end() || lowered.endsWith(QLatin1String(" copy"))
        || lowered.startsWith(QLatin1String("old "));
}

// `folder` as given for the copy-like test, `standardized` for the place below home.
int pairsKeepRank(const QByteArray& folder, const QByteArray& standardized, const PairsHome& home)
{
    int rank = 2;
    if (const std::optional<QStringList> below = home.componentsBelow(standardized); below && !below->isEmpty()) {
        const QString first = below->constFirst().toLower();
        if (first == QLatin1String("downloads"))
            rank = 0;
        else if (first == QLatin1String("desktop"))
            rank = 1;
    }
    for (const QByteArray& component : folder.split('/')) {
        if (!component.isEmpty() && pairsNamesACopy(component))
            return std::max(0, rank - 1);
    }
    return rank;
}

qsizetype pairsComponentCount(QByteArrayView standardized)
{
    return standardized == "/" ? 1 : 1 + standardized.count('/');
}

// A copy's folder: its path without the last component (the paths are standardized already).
QByteArrayView pairsParent(QByteArrayView path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArrayView("/") : path.first(slash);
}

// The folder and extension of every copy, read in one pass over the paths; each folder is known
// by a number once its path has been hashed, so the passes below compare and count numbers.
class PairsFolders {
public:
    PairsFolders(const std::vector<DuplicateGroup>& groups, const PairsHome& home)
        : home_(home)
    {
        for (const DuplicateGroup& group : groups) {
            if (group.items.size() < 2)
                continue;
            for (const DuplicateFileItem& item : group.items) {
                const QByteArrayView parent = pairsParent(item.url);
                auto found = numbers_.constFind(parent);
                if (found == numbers_.cend()) {
                    found = numbers_.insert(parent, paths_.size());
                    paths_.push_back(parent);
                    copies_.push_back(0);
                    depths_.push_back(pairsComponentCount(parent));
                    ranks_.push_back(-1);
                }
                ++copies_[*found];
                itemFolders_.push_back(*found);
                itemExtensions_.push_back(extensionOf(item.url));
            }
        }
    }

    // The folder and the lower-cased extension (empty without one) of each copy of the groups
    // kept, in order.
    const std::vector<std::size_t>& itemFolders() const { return itemFolders_; }
    const std::vector<QString>& itemExtensions() const { return itemExtensions_; }
    QByteArrayView path(std::size_t folder) const { return paths_[folder]; }

    // Whether `left` is the better folder to keep.
    bool keepsBetter(std::size_t left, std::size_t right)
    {
        const int leftRank = rank(left);
        const int rightRank = rank(right);
        if (leftRank != rightRank)
            return leftRank > rightRank;
        if (copies_[left] != copies_[right])
            return copies_[left] > copies_[right];
        if (depths_[left] != depths_[right])
            return depths_[left] < depths_[right];
        return paths_[left].compare(paths_[right]) < 0;
    }

private:
    // Few extensions recur, so each lower-cased text is made once and shared.
    QString extensionOf(QByteArrayView path)
    {
        while (path.size() > 1 && path.endsWith('/'))
            path.chop(1);
        const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
        const qsizetype dot = name.lastIndexOf('.');
        if (dot < 0)
            return QString();
        const QByteArrayView extension = name.sliced(dot + 1);
        auto found = extensions_.constFind(extension);
        if (found == extensions_.cend())
            found = extensions_.insert(extension, pairsLowered(extension));
        return *found;
    }

    int rank(std::size_t folder)
    {
        if (ranks_[folder] < 0) {
            const QByteArray path = paths_[folder].toByteArray();
            ranks_[folder] = pairsKeepRank(path, path, home_);
        }
        return ranks_[folder];
    }

    const PairsHome& home_;
    QHash<QByteArrayView, std::size_t> numbers_;
    std::vector<QByteArrayView> paths_;
    std::vector<qint64> copies_;
    std::vector<qsizetype> depths_;
    std::vector<int> ranks_; // -1 until asked
    std::vector<std::size_t> itemFolders_;
    QHash<QByteArrayView, QString> extensions_;
    std::vector<QString> itemExtensions_;
};

struct PairsAccumulator {
    std::size_t keepFolder = 0;
    std::size_t removeFolder = 0;
    QStringList itemIDs;
    qint64 bytes = 0;
    QStringList extensions;
};

} // namespace

std::vector<DuplicateFolderPair> DuplicateFolderPairs::pairs(const std::vector<DuplicateGroup>& groups,
                                                             const QString& home)
{
    const PairsHome homeFolder(home);
    // Every copy's folder, and the weight of each: its copies over all groups that can still
    // hold duplicates.
    PairsFolders folders(groups, homeFolder);
    const std::vector<std::size_t>& itemFolders = folders.itemFolders();
    const std::vector<QString>& itemExtensions = folders.itemExtensions();

    // Keyed by both folder numbers in one word: folders never number 2^32.
    QHash<quint64, std::size_t> accumulatorOf;
    std::vector<PairsAccumulator> accumulators;
    std::vector<std::size_t> distinct;
    std::size_t next = 0; // the first copy of the group in itemFolders
    for (const DuplicateGroup& group : groups) {
        if (group.items.size() < 2)
            continue;
        const std::size_t first = next;
        next += group.items.size();
        distinct.clear();
        for (std::size_t index = first; index < next; ++index) {
            if (std::find(distinct.begin(), distinct.end(), itemFolders[index]) == distinct.end())
                distinct.push_back(itemFolders[index]);
        }
        if (distinct.size() < 2)
            continue;
        std::size_t keep = distinct.front();
        for (std::size_t index = 1; index < distinct.size(); ++index) {
            if (folders.keepsBetter(distinct[index], keep))
                keep = distinct[index];
        }
        const std::vector<bool> sharing = group.copiesSharingAFile();
        const std::vector<bool> freeing = group.copiesFreeingTheirFile();
        for (std::size_t index = 0; index < group.items.size(); ++index) {
            const DuplicateFileItem& item = group.items[index];
            const std::size_t remove = itemFolders[first + index];
            if (remove == keep || sharing[index])
                continue;
            const quint64 key = (static_cast<quint64>(keep) << 32) | static_cast<quint64>(remove);
            auto found = accumulatorOf.constFind(key);
            if (found == accumulatorOf.cend()) {
                found = accumulatorOf.insert(key, accumulators.size());
                accumulators.push_back(PairsAccumulator{keep, remove, {}, 0, {}});
            }
            PairsAccumulator& accumulator = accumulators[*found];
            accumulator.itemIDs.append(item.id);
            if (freeing[index])
                accumulator.bytes = saturatingAdd(accumulator.bytes, item.effectiveSize());
            if (const QString& extension = itemExtensions[first + index]; !extension.isEmpty())
                accumulator.extensions.append(extension);
        }
    }

    // Ids compared as the bytes of their paths: code-point order for any valid name.
    std::vector<std::pair<QByteArray, DuplicateFolderPair>> sorted;
    sorted.reserve(accumulators.size());
    for (PairsAccumulator& accumulator : accumulators) {
        QByteArray keepFolder = folders.path(accumulator.keepFolder).toByteArray();
        QByteArray removeFolder = folders.path(accumulator.removeFolder).toByteArray();
        QByteArray id = keepFolder + "\u2192" + removeFolder;
        sorted.emplace_back(std::move(id),
                            DuplicateFolderPair{std::move(keepFolder), std::move(removeFolder),
                                                std::move(accumulator.itemIDs), accumulator.bytes,
                                                std::move(accumulator.extensions)});
    }
    std::sort(sorted.begin(), sorted.end(), [](const auto& left, const auto& right) {
        if (left.second.bytes != right.second.bytes)
            return left.second.bytes > right.second.bytes;
        return left.first < right.first;
    });
    std::vector<DuplicateFolderPair> result;
    result.reserve(sorted.size());
    for (auto& [id, pair] : sorted)
        result.push_back(std::move(pair));
    return result;
}

int DuplicateFolderPairs::keepRank(const QByteArray& folder, const QString& home)
{
    return pairsKeepRank(folder, standardizedPathBytes(folder), PairsHome(home));
}

QString DuplicateFolderPairs::displayPath(const QByteArray& folder, const QString& home)
{
    return pairsDisplayPath(folder, PairsHome(home));
}

std::function<QString(const QByteArray& folder)> DuplicateFolderPairs::displayPaths(const QString& home)
{
    return [home = std::make_shared<const PairsHome>(home)](const QByteArray& folder) {
        return pairsDisplayPath(folder, *home);
    };
}

} // namespace corvane
