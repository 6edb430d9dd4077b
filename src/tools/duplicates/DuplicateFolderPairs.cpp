#include "tools/duplicates/DuplicateFolderPairs.h"

#include "disk/DiskIndexPaths.h"
#include "platform/fs/PathComponentPrefix.h"
#include "storage/SaturatingSum.h"

#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace corvane {

namespace {

bool pairsIsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

QString pairsLowered(QByteArrayView bytes)
{
    if (pairsIsAscii(bytes))
        return QString::fromLatin1(bytes).toLower();
    return QString::fromUtf8(bytes).toLower();
}

// "/" and then each name of a standardized path.
QStringList pairsComponents(const QByteArray& standardized)
{
    QStringList components{QStringLiteral("/")};
    for (const QByteArray& piece : standardized.split('/')) {
        if (!piece.isEmpty())
            components.append(QFile::decodeName(piece));
    }
    return components;
}

// The home folder once, in the forms the tests against it need.
struct PairsHome {
    explicit PairsHome(const QString& home)
        : path(standardizedPathBytes(QFile::encodeName(home)))
        , prefix(path == "/" ? path : path + '/')
        , components(pairsComponents(path))
        , isAscii(pairsIsAscii(path))
    {
    }

    // The components of a standardized folder after the home folder's, when it lies at or below
    // it; none otherwise. Paths that agree byte for byte need no decoding.
    std::optional<QStringList> componentsBelow(const QByteArray& folder) const
    {
        if (folder == path)
            return QStringList();
        if (folder.startsWith(prefix))
            return pairsComponents(folder).mid(components.size());
        if (isAscii && pairsIsAscii(folder))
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

QString pairsExtension(QByteArrayView path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : pairsLowered(name.sliced(dot + 1));
}

struct PairsAccumulator {
    QByteArray keepFolder;
    QByteArray removeFolder;
    QStringList itemIDs;
    qint64 bytes = 0;
    QStringList extensions;
};

} // namespace

std::vector<DuplicateFolderPair> DuplicateFolderPairs::pairs(const std::vector<DuplicateGroup>& groups,
                                                             const QString& home)
{
    const PairsHome homeFolder(home);

    // The weight of each folder: its copies over all groups that can still hold duplicates.
    QHash<QByteArrayView, qint64> copiesIn;
    for (const DuplicateGroup& group : groups) {
        if (group.items.size() < 2)
            continue;
        for (const DuplicateFileItem& item : group.items)
            ++copiesIn[pairsParent(item.url)];
    }

    QHash<QByteArrayView, int> ranks;
    const auto rankOf = [&](QByteArrayView folder) {
        auto found = ranks.constFind(folder);
        if (found == ranks.cend()) {
            const QByteArray path = folder.toByteArray();
            found = ranks.insert(folder, pairsKeepRank(path, path, homeFolder));
        }
        return *found;
    };
    // Whether `left` is the better folder to keep.
    const auto keepsBetter = [&](QByteArrayView left, QByteArrayView right) {
        const int leftRank = rankOf(left);
        const int rightRank = rankOf(right);
        if (leftRank != rightRank)
            return leftRank > rightRank;
        const qint64 leftCount = copiesIn.value(left);
        const qint64 rightCount = copiesIn.value(right);
        if (leftCount != rightCount)
            return leftCount > rightCount;
        const qsizetype leftDepth = pairsComponentCount(left);
        const qsizetype rightDepth = pairsComponentCount(right);
        if (leftDepth != rightDepth)
            return leftDepth < rightDepth;
        return left.compare(right) < 0;
    };

    QHash<std::pair<QByteArrayView, QByteArrayView>, std::size_t> accumulatorOf;
    std::vector<PairsAccumulator> accumulators;
    std::vector<QByteArrayView> folders;
    for (const DuplicateGroup& group : groups) {
        if (group.items.size() < 2)
            continue;
        folders.clear();
        for (const DuplicateFileItem& item : group.items) {
            const QByteArrayView parent = pairsParent(item.url);
            if (std::find(folders.begin(), folders.end(), parent) == folders.end())
                folders.push_back(parent);
        }
        if (folders.size() < 2)
            continue;
        QByteArrayView keep = folders.front();
        for (std::size_t index = 1; index < folders.size(); ++index) {
            if (keepsBetter(folders[index], keep))
                keep = folders[index];
        }
        for (const DuplicateFileItem& item : group.items) {
            const QByteArrayView remove = pairsParent(item.url);
            if (remove == keep || item.isHardLink)
                continue;
            const std::pair<QByteArrayView, QByteArrayView> key{keep, remove};
            auto found = accumulatorOf.constFind(key);
            if (found == accumulatorOf.cend()) {
                found = accumulatorOf.insert(key, accumulators.size());
                accumulators.push_back(PairsAccumulator{keep.toByteArray(), remove.toByteArray(), {}, 0, {}});
            }
            PairsAccumulator& accumulator = accumulators[*found];
            accumulator.itemIDs.append(item.id);
            accumulator.bytes = saturatingAdd(accumulator.bytes, item.effectiveSize());
            if (const QString extension = pairsExtension(item.url); !extension.isEmpty())
                accumulator.extensions.append(extension);
        }
    }

    // Ids compared as the bytes of their paths: code-point order for any valid name.
    std::vector<std::pair<QByteArray, DuplicateFolderPair>> sorted;
    sorted.reserve(accumulators.size());
    for (PairsAccumulator& accumulator : accumulators) {
        QByteArray id = accumulator.keepFolder + "\u2192" + accumulator.removeFolder;
        sorted.emplace_back(std::move(id),
                            DuplicateFolderPair{std::move(accumulator.keepFolder), std::move(accumulator.removeFolder),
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
    const QByteArray standardized = standardizedPathBytes(folder);
    QStringList kept = PairsHome(home).componentsBelow(standardized).value_or(pairsComponents(standardized).mid(1));
    if (kept.isEmpty())
        return QStringLiteral("Home");
    if (kept.size() > 2)
        kept = kept.mid(kept.size() - 2);
    return kept.join(QLatin1Char('/'));
}

} // namespace corvane
