#include "disk/DiskIndexSnapshot.h"

#include "disk/DiskIndexNode.h"

#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvane {

namespace {

constexpr quint64 absentDateBits = 0x7FF8000000000000ull;

constexpr quint8 projectRootBit = 1 << 0;
constexpr quint8 hiddenBit = 1 << 1;
constexpr quint8 couldNotReadBit = 1 << 2;

// The fewest bytes each record can take; a count promising more records than the
// remaining bytes can hold marks a damaged file before anything is reserved for it.
constexpr qsizetype smallestChildDirectory = 4 + 1;
constexpr qsizetype smallestLargeFile = 4 + 8 + 8 + 8 + 8 + 8 + 8 + 8 + 4 + 1 + 4;
constexpr qsizetype smallestNode = 4 + 1 + 8 + 8 + 8 + 8 + 4 + 4 + 4;

// No real folder lies deeper: every level adds at least two bytes to a path, and the
// system refuses paths longer than 4096 bytes.
constexpr std::size_t deepestFolder = 4096;

class Writer {
public:
    explicit Writer(std::size_t size) { bytes_.reserve(static_cast<qsizetype>(size)); }

    template <typename Integer>
    void integer(Integer value)
    {
        const Integer little = qToLittleEndian(value);
        bytes_.append(reinterpret_cast<const char*>(&little), sizeof little);
    }

    bool count(std::size_t value)
    {
        if (value > std::numeric_limits<quint32>::max())
            return false;
        integer<quint32>(static_cast<quint32>(value));
        return true;
    }

    bool text(const QByteArray& value)
    {
        if (!count(static_cast<std::size_t>(value.size())))
            return false;
        bytes_.append(value);
        return true;
    }

    void date(const std::optional<double>& value)
    {
        integer<quint64>(value && !std::isnan(*value) ? std::bit_cast<quint64>(*value) : absentDateBits);
    }

    void flag(bool value) { integer<quint8>(value ? 1 : 0); }

    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
};

class Reader {
public:
    explicit Reader(QByteArrayView data)
        : data_(data)
    {
    }

    qsizetype remaining() const { return data_.size() - position_; }
    bool atEnd() const { return position_ == data_.size(); }
    qsizetype position() const { return position_; }
    void seek(qsizetype position) { position_ = position; }

    template <typename Integer>
    bool integer(Integer& value)
    {
        if (remaining() < static_cast<qsizetype>(sizeof(Integer)))
            return false;
        value = qFromLittleEndian<Integer>(data_.data() + position_);
        position_ += sizeof(Integer);
        return true;
    }

    bool text(QByteArray& value)
    {
        QByteArrayView view;
        if (!text(view))
            return false;
        value = view.toByteArray();
        return true;
    }

    // The text's bytes where they lie in the data.
    bool text(QByteArrayView& value)
    {
        quint32 size = 0;
        if (!integer(size) || remaining() < static_cast<qsizetype>(size))
            return false;
        value = data_.sliced(position_, size);
        position_ += size;
        return true;
    }

    bool date(std::optional<double>& value)
    {
        quint64 bits = 0;
        if (!integer(bits))
            return false;
        const double seconds = std::bit_cast<double>(bits);
        value = std::isnan(seconds) ? std::nullopt : std::optional<double>(seconds);
        return true;
    }

    bool flag(bool& value)
    {
        quint8 byte = 0;
        if (!integer(byte))
            return false;
        value = byte != 0;
        return true;
    }

    // A count of records of at least `smallest` bytes each that the rest can hold.
    bool count(quint32& value, qsizetype smallest)
    {
        return integer(value) && static_cast<qsizetype>(value) <= remaining() / smallest;
    }

private:
    QByteArrayView data_;
    qsizetype position_ = 0;
};

std::size_t textSize(const QByteArray& text)
{
    return 4 + static_cast<std::size_t>(text.size());
}

// The bytes of a node's record, so that the output is allocated once at its full size.
std::size_t recordSize(const DiskIndexNode& node)
{
    const DiskIndexListing& listing = node.listing;
    std::size_t size = textSize(node.name) + 1 + 3 * 8 + 8 + 4 + 4 + 4;
    for (const DiskIndexListing::ChildDirectory& child : listing.childDirectories)
        size += textSize(child.name) + 1;
    for (const IndexedFile& file : listing.largeFiles)
        size += textSize(file.name) + 7 * 8 + 4 + 1 + 4;
    return size;
}

bool writeNode(Writer& out, const DiskIndexNode& node)
{
    const DiskIndexListing& listing = node.listing;
    if (!out.text(node.name))
        return false;
    out.integer<quint8>((listing.isProjectRoot ? projectRootBit : 0) | (listing.isHidden ? hiddenBit : 0)
                        | (listing.couldNotRead ? couldNotReadBit : 0));
    out.integer<qint64>(listing.smallFileCount);
    out.integer<qint64>(listing.smallLogicalBytes);
    out.integer<qint64>(listing.smallAllocatedBytes);
    out.date(listing.newestModification);
    if (!out.count(listing.childDirectories.size()))
        return false;
    for (const DiskIndexListing::ChildDirectory& child : listing.childDirectories) {
        if (!out.text(child.name))
            return false;
        out.flag(child.isHidden);
    }
    if (!out.count(listing.largeFiles.size()))
        return false;
    for (const IndexedFile& file : listing.largeFiles) {
        if (!out.text(file.name))
            return false;
        out.integer<qint64>(file.logicalSize);
        out.integer<qint64>(file.allocatedSize);
        out.date(file.modificationDate);
        out.date(file.creationDate);
        out.date(file.accessDate);
        out.integer<quint64>(file.deviceIdentifier);
        out.integer<quint64>(file.fileIdentifier);
        out.integer<quint32>(file.linkCount);
        out.flag(file.mayShareBlocks);
        out.integer<quint32>(file.flags);
    }
    return out.count(node.children.size());
}

// A folder's name is usually among the child directories of its parent's listing, read
// just before: the node takes that copy rather than one of its own. Built before use, it
// may then be asked from several threads.
class ListedNames {
public:
    explicit ListedNames(const std::vector<DiskIndexListing::ChildDirectory>* listed)
        : listed_(listed)
    {
        // Few children are looked through; many get an index, so a large folder is not
        // read in time growing with the square of its size.
        if (listed_ == nullptr || listed_->size() <= linearLimit)
            return;
        index_.reserve(listed_->size());
        for (const DiskIndexListing::ChildDirectory& child : *listed_)
            index_.emplace(std::string_view(child.name.constData(), child.name.size()), &child.name);
    }

    QByteArray nameFor(QByteArrayView name) const
    {
        if (listed_ == nullptr)
            return name.toByteArray();
        if (listed_->size() <= linearLimit) {
            for (const DiskIndexListing::ChildDirectory& child : *listed_) {
                if (child.name == name)
                    return child.name;
            }
            return name.toByteArray();
        }
        const auto found = index_.find(std::string_view(name.data(), name.size()));
        return found != index_.end() ? *found->second : name.toByteArray();
    }

private:
    static constexpr std::size_t linearLimit = 32;
    const std::vector<DiskIndexListing::ChildDirectory>* listed_;
    std::unordered_map<std::string_view, const QByteArray*> index_;
};

// Reads one node record into `listing`, or, with no listing, only checks it and moves
// past it.
bool readRecord(Reader& in, QByteArrayView& name, DiskIndexListing* listing, quint32& childCount)
{
    DiskIndexListing skipped;
    DiskIndexListing& into = listing != nullptr ? *listing : skipped;
    quint8 flags = 0;
    if (!in.text(name) || !in.integer(flags) || !in.integer(into.smallFileCount) || !in.integer(into.smallLogicalBytes)
        || !in.integer(into.smallAllocatedBytes) || !in.date(into.newestModification))
        return false;
    // Counts and sizes are never negative; a record saying otherwise is damaged.
    if (into.smallFileCount < 0 || into.smallLogicalBytes < 0 || into.smallAllocatedBytes < 0)
        return false;
    into.isProjectRoot = (flags & projectRootBit) != 0;
    into.isHidden = (flags & hiddenBit) != 0;
    into.couldNotRead = (flags & couldNotReadBit) != 0;

    quint32 directories = 0;
    if (!in.count(directories, smallestChildDirectory))
        return false;
    if (listing != nullptr)
        into.childDirectories.resize(directories);
    for (quint32 index = 0; index < directories; ++index) {
        QByteArrayView childName;
        bool hidden = false;
        if (!in.text(childName) || !in.flag(hidden))
            return false;
        if (listing != nullptr)
            into.childDirectories[index] = {childName.toByteArray(), hidden};
    }

    quint32 files = 0;
    if (!in.count(files, smallestLargeFile))
        return false;
    if (listing != nullptr)
        into.largeFiles.resize(files);
    IndexedFile skippedFile;
    for (quint32 index = 0; index < files; ++index) {
        IndexedFile& file = listing != nullptr ? into.largeFiles[index] : skippedFile;
        QByteArrayView fileName;
        if (!in.text(fileName) || !in.integer(file.logicalSize) || !in.integer(file.allocatedSize)
            || !in.date(file.modificationDate) || !in.date(file.creationDate) || !in.date(file.accessDate)
            || !in.integer(file.deviceIdentifier) || !in.integer(file.fileIdentifier) || !in.integer(file.linkCount)
            || !in.flag(file.mayShareBlocks) || !in.integer(file.flags) || file.logicalSize < 0
            || file.allocatedSize < 0)
            return false;
        if (listing != nullptr)
            file.name = fileName.toByteArray();
    }
    return in.count(childCount, smallestNode);
}

std::unique_ptr<DiskIndexNode> readNode(Reader& in, const ListedNames& names, quint32& childCount)
{
    QByteArrayView name;
    DiskIndexListing listing;
    if (!readRecord(in, name, &listing, childCount))
        return nullptr;
    return std::make_unique<DiskIndexNode>(names.nameFor(name), std::move(listing));
}

// A child's name must name one folder inside its parent, or paths built from the tree
// would point somewhere else.
bool isFolderName(const QByteArray& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

// False when the totals reach the end of their range, which no disk comes near: the stored
// sizes or counts are impossible and the snapshot is damaged.
bool sumTotals(DiskIndexNode& node)
{
    DiskIndexTotals totals = node.ownTotals();
    for (const auto& entry : node.children)
        totals += entry.second->totals;
    node.totals = totals;
    return !totals.isSaturated();
}

// Reads one record and every record of its subtree, `depth` levels below the root, and
// rolls their totals up as each folder is finished rather than in a second pass.
std::unique_ptr<DiskIndexNode> readSubtree(Reader& in, const ListedNames& names, std::size_t depth)
{
    quint32 rootChildren = 0;
    std::unique_ptr<DiskIndexNode> subtree = readNode(in, names, rootChildren);
    if (!subtree || (depth > 0 && !isFolderName(subtree->name)))
        return nullptr;

    struct Open {
        DiskIndexNode* node;
        quint32 childrenLeft;
        ListedNames names;
    };
    const auto open = [](DiskIndexNode& node, quint32 children) {
        node.children.reserve(children);
        return Open{&node, children, ListedNames(&node.listing.childDirectories)};
    };
    std::vector<Open> stack;
    stack.push_back(open(*subtree, rootChildren));
    while (!stack.empty()) {
        Open& top = stack.back();
        if (top.childrenLeft == 0) {
            if (!sumTotals(*top.node))
                return nullptr;
            stack.pop_back();
            continue;
        }
        --top.childrenLeft;
        quint32 childCount = 0;
        std::unique_ptr<DiskIndexNode> child = readNode(in, top.names, childCount);
        if (!child || !isFolderName(child->name) || depth + stack.size() >= deepestFolder)
            return nullptr;
        DiskIndexNode& adopted = top.node->adopt(std::move(child));
        stack.push_back(open(adopted, childCount));
    }
    return subtree;
}

// Where each record lies, in file order, and which records its subtree spans.
struct RecordSpan {
    qsizetype offset = 0;
    std::size_t parent = 0; // the root is its own parent
    std::size_t end = 0; // one past the last record of its subtree
    std::size_t depth = 0;
};

// Checks every record and finds where each lies, without building anything; nothing
// when the records do not make exactly one tree that ends where the data ends.
std::optional<std::vector<RecordSpan>> scanRecords(Reader& in)
{
    std::vector<RecordSpan> spans;
    spans.reserve(static_cast<std::size_t>(in.remaining() / smallestNode));
    struct Open {
        std::size_t record;
        quint32 childrenLeft;
    };
    std::vector<Open> stack;
    do {
        const std::size_t record = spans.size();
        RecordSpan span;
        span.offset = in.position();
        if (!stack.empty()) {
            --stack.back().childrenLeft;
            span.parent = stack.back().record;
            span.depth = stack.size();
            if (span.depth >= deepestFolder)
                return std::nullopt;
        }
        QByteArrayView name;
        quint32 children = 0;
        if (!readRecord(in, name, nullptr, children))
            return std::nullopt;
        spans.push_back(span);
        stack.push_back({record, children});
        while (!stack.empty() && stack.back().childrenLeft == 0) {
            spans[stack.back().record].end = spans.size();
            stack.pop_back();
        }
    } while (!stack.empty());
    if (!in.atEnd())
        return std::nullopt;
    return spans;
}

// Below this many folders a snapshot is read by one thread: starting others would
// cost more than it saves.
constexpr std::size_t foldersWorthSharing = 4096;

// Reads a large snapshot on several threads. Building the nodes is what takes the time,
// most of it in fresh memory, so the records are first checked and located in one quick
// pass; then the folders nearest the root are read here, their large subtrees by
// workers, and the subtrees are entered below them in file order.
std::unique_ptr<DiskIndexNode> readTreeSharingWork(QByteArrayView data, const std::vector<RecordSpan>& spans,
                                                   int workerCount)
{
    // Subtrees of at most this many folders go to the workers, several per worker so
    // that uneven ones even out.
    const std::size_t largestPart =
        std::max<std::size_t>(64, spans.size() / (static_cast<std::size_t>(workerCount) * 8));
    std::vector<std::size_t> upper;
    std::vector<std::size_t> parts;
    std::vector<std::size_t> pending{0};
    while (!pending.empty()) {
        const std::size_t record = pending.back();
        pending.pop_back();
        if (record != 0 && spans[record].end - record <= largestPart) {
            parts.push_back(record);
            continue;
        }
        upper.push_back(record);
        for (std::size_t child = record + 1; child < spans[record].end; child = spans[child].end)
            pending.push_back(child);
    }
    std::sort(upper.begin(), upper.end());

    std::unordered_map<std::size_t, std::unique_ptr<DiskIndexNode>> upperNodes;
    std::unordered_map<std::size_t, ListedNames> upperNames;
    upperNodes.reserve(upper.size());
    upperNames.reserve(upper.size());
    const ListedNames noParent(nullptr);
    for (const std::size_t record : upper) {
        Reader in(data);
        in.seek(spans[record].offset);
        quint32 children = 0;
        const ListedNames& names = record == 0 ? noParent : upperNames.at(spans[record].parent);
        std::unique_ptr<DiskIndexNode> node = readNode(in, names, children);
        if (!node)
            return nullptr;
        node->children.reserve(children);
        upperNames.emplace(record, ListedNames(&node->listing.childDirectories));
        upperNodes.emplace(record, std::move(node));
    }

    // The largest subtrees first, so that no worker is left with a large one at the end.
    std::sort(parts.begin(), parts.end(),
              [&](std::size_t left, std::size_t right) { return spans[left].end - left > spans[right].end - right; });
    std::vector<std::unique_ptr<DiskIndexNode>> subtrees(parts.size());
    std::atomic<std::size_t> nextPart{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        for (std::size_t part = nextPart++; part < parts.size() && !failed; part = nextPart++) {
            const RecordSpan& span = spans[parts[part]];
            Reader in(data);
            in.seek(span.offset);
            subtrees[part] = readSubtree(in, upperNames.at(span.parent), span.depth);
            if (!subtrees[part])
                failed = true;
        }
    };
    std::vector<std::thread> helpers;
    for (int index = 1; index < workerCount; ++index) {
        // Without another thread this one reads what the others would have.
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failed)
        return nullptr;

    // Entered in file order, so that of two folders of one name the later one stays, as
    // when the file is read from start to end.
    std::unordered_map<std::size_t, DiskIndexNode*> upperAt;
    std::unordered_set<const DiskIndexNode*> upperSet;
    for (const auto& [record, node] : upperNodes) {
        upperAt.emplace(record, node.get());
        upperSet.insert(node.get());
    }
    std::vector<std::pair<std::size_t, std::unique_ptr<DiskIndexNode>>> entries;
    entries.reserve(upper.size() + parts.size());
    for (std::size_t part = 0; part < parts.size(); ++part)
        entries.emplace_back(parts[part], std::move(subtrees[part]));
    for (auto& [record, node] : upperNodes) {
        if (record != 0)
            entries.emplace_back(record, std::move(node));
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& left, const auto& right) { return left.first < right.first; });
    std::unique_ptr<DiskIndexNode> root = std::move(upperNodes.at(0));
    for (auto& [record, node] : entries) {
        if (!isFolderName(node->name))
            return nullptr;
        upperAt.at(spans[record].parent)->adopt(std::move(node));
    }

    // The workers rolled up their subtrees; the folders above them are summed last,
    // children first.
    std::vector<std::pair<DiskIndexNode*, bool>> stack{{root.get(), false}};
    while (!stack.empty()) {
        auto& [node, expanded] = stack.back();
        if (expanded) {
            if (!sumTotals(*node))
                return nullptr;
            stack.pop_back();
            continue;
        }
        expanded = true;
        DiskIndexNode* parent = node;
        for (const auto& entry : parent->children) {
            if (upperSet.contains(entry.second.get()))
                stack.emplace_back(entry.second.get(), false);
        }
    }
    return root;
}

} // namespace

std::optional<QByteArray> encodeDiskIndexSnapshot(const DiskIndexNode& root, const QByteArray& rootPath,
                                                  quint64 lastEventId, const QByteArray& volumeIdentifier,
                                                  qint64 largeFileThreshold)
{
    std::size_t size = 4 + 2 + textSize(rootPath) + 8 + textSize(volumeIdentifier) + 8;
    std::vector<const DiskIndexNode*> stack{&root};
    while (!stack.empty()) {
        const DiskIndexNode* node = stack.back();
        stack.pop_back();
        size += recordSize(*node);
        for (const auto& entry : node->children)
            stack.push_back(entry.second.get());
    }

    Writer out(size);
    out.integer<quint32>(diskIndexSnapshotMagic);
    out.integer<quint16>(diskIndexSnapshotVersion);
    if (!out.text(rootPath))
        return std::nullopt;
    out.integer<quint64>(lastEventId);
    if (!out.text(volumeIdentifier))
        return std::nullopt;
    out.integer<qint64>(largeFileThreshold);

    stack.push_back(&root);
    while (!stack.empty()) {
        const DiskIndexNode* node = stack.back();
        stack.pop_back();
        if (!writeNode(out, *node))
            return std::nullopt;
        for (const auto& entry : node->children)
            stack.push_back(entry.second.get());
    }
    return out.take();
}

std::optional<DecodedDiskIndexSnapshot> decodeDiskIndexSnapshot(QByteArrayView data, const QByteArray& rootPath,
                                                                const QByteArray& volumeIdentifier,
                                                                qint64 largeFileThreshold)
{
    Reader in(data);
    quint32 magic = 0;
    quint16 version = 0;
    QByteArray storedRoot;
    quint64 lastEventId = 0;
    QByteArray storedVolume;
    qint64 threshold = 0;
    if (!in.integer(magic) || magic != diskIndexSnapshotMagic)
        return std::nullopt;
    if (!in.integer(version) || version != diskIndexSnapshotVersion)
        return std::nullopt;
    if (!in.text(storedRoot) || storedRoot != rootPath)
        return std::nullopt;
    if (!in.integer(lastEventId) || !in.text(storedVolume) || storedVolume != volumeIdentifier)
        return std::nullopt;
    // A volume without an identifier cannot be told from another one.
    if (volumeIdentifier.isEmpty())
        return std::nullopt;
    if (!in.integer(threshold) || threshold != largeFileThreshold)
        return std::nullopt;

    // Most snapshots hold few folders and are read in one pass; a large one is checked and
    // located first, then read by several threads.
    const int workers = std::clamp(QThread::idealThreadCount(), 1, 8);
    const qsizetype recordsStart = in.position();
    std::unique_ptr<DiskIndexNode> root;
    if (workers > 1 && in.remaining() / smallestNode >= static_cast<qsizetype>(foldersWorthSharing)) {
        const std::optional<std::vector<RecordSpan>> spans = scanRecords(in);
        if (!spans)
            return std::nullopt;
        if (spans->size() >= foldersWorthSharing) {
            root = readTreeSharingWork(data, *spans, workers);
            if (!root)
                return std::nullopt;
            return DecodedDiskIndexSnapshot{std::move(root), lastEventId};
        }
        in.seek(recordsStart);
    }
    root = readSubtree(in, ListedNames(nullptr), 0);
    if (!root || !in.atEnd())
        return std::nullopt;
    return DecodedDiskIndexSnapshot{std::move(root), lastEventId};
}

} // namespace corvane
