#include "disk/DiskIndexSnapshot.h"

#include "disk/DiskIndexNode.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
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
// just before: the node takes that copy rather than one of its own.
class ListedNames {
public:
    explicit ListedNames(const std::vector<DiskIndexListing::ChildDirectory>* listed)
        : listed_(listed)
    {
    }

    QByteArray nameFor(QByteArrayView name)
    {
        if (listed_ == nullptr)
            return name.toByteArray();
        const std::vector<DiskIndexListing::ChildDirectory>& listed = *listed_;
        // Few children are looked through; many get an index, so a large folder is not
        // read in time growing with the square of its size.
        if (listed.size() <= linearLimit) {
            for (const DiskIndexListing::ChildDirectory& child : listed) {
                if (child.name == name)
                    return child.name;
            }
            return name.toByteArray();
        }
        if (index_.empty()) {
            index_.reserve(listed.size());
            for (const DiskIndexListing::ChildDirectory& child : listed)
                index_.emplace(std::string_view(child.name.constData(), child.name.size()), &child.name);
        }
        const auto found = index_.find(std::string_view(name.data(), name.size()));
        return found != index_.end() ? *found->second : name.toByteArray();
    }

private:
    static constexpr std::size_t linearLimit = 32;
    const std::vector<DiskIndexListing::ChildDirectory>* listed_;
    std::unordered_map<std::string_view, const QByteArray*> index_;
};

std::unique_ptr<DiskIndexNode> readNode(Reader& in, ListedNames& names, quint32& childCount)
{
    QByteArrayView name;
    quint8 flags = 0;
    DiskIndexListing listing;
    if (!in.text(name) || !in.integer(flags) || !in.integer(listing.smallFileCount)
        || !in.integer(listing.smallLogicalBytes) || !in.integer(listing.smallAllocatedBytes)
        || !in.date(listing.newestModification))
        return nullptr;
    listing.isProjectRoot = (flags & projectRootBit) != 0;
    listing.isHidden = (flags & hiddenBit) != 0;
    listing.couldNotRead = (flags & couldNotReadBit) != 0;

    quint32 directories = 0;
    if (!in.count(directories, smallestChildDirectory))
        return nullptr;
    listing.childDirectories.resize(directories);
    for (DiskIndexListing::ChildDirectory& child : listing.childDirectories) {
        if (!in.text(child.name) || !in.flag(child.isHidden))
            return nullptr;
    }

    quint32 files = 0;
    if (!in.count(files, smallestLargeFile))
        return nullptr;
    listing.largeFiles.resize(files);
    for (IndexedFile& file : listing.largeFiles) {
        if (!in.text(file.name) || !in.integer(file.logicalSize) || !in.integer(file.allocatedSize)
            || !in.date(file.modificationDate) || !in.date(file.creationDate) || !in.date(file.accessDate)
            || !in.integer(file.deviceIdentifier) || !in.integer(file.fileIdentifier) || !in.integer(file.linkCount)
            || !in.flag(file.mayShareBlocks) || !in.integer(file.flags))
            return nullptr;
    }

    if (!in.count(childCount, smallestNode))
        return nullptr;
    return std::make_unique<DiskIndexNode>(names.nameFor(name), std::move(listing));
}

// A child's name must name one folder inside its parent, or paths built from the tree
// would point somewhere else.
bool isFolderName(const QByteArray& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

} // namespace

std::optional<QByteArray> encodeDiskIndexSnapshot(const DiskIndexNode& root, const QByteArray& rootPath,
                                                  quint64 lastEventId, const QByteArray& volumeIdentifier,
                                                  qint64 largeFileThreshold)
{
    std::size_t size = 4 + 2 + textSize(rootPath) + 8 + textSize(volumeIdentifier) + 8;
    std::vector<const DiskIndexNode*> stack { &root };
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

    quint32 rootChildren = 0;
    ListedNames noParent(nullptr);
    std::unique_ptr<DiskIndexNode> root = readNode(in, noParent, rootChildren);
    if (!root)
        return std::nullopt;

    struct Open {
        DiskIndexNode* node;
        quint32 childrenLeft;
        ListedNames names;
    };
    const auto open = [](DiskIndexNode& node, quint32 children) {
        node.children.reserve(children);
        return Open { &node, children, ListedNames(&node.listing.childDirectories) };
    };
    std::vector<Open> stack;
    stack.push_back(open(*root, rootChildren));
    while (!stack.empty()) {
        Open& top = stack.back();
        if (top.childrenLeft == 0) {
            // Every folder below is read and summed: the totals roll up as the reading
            // leaves the folder, without another pass over the tree.
            DiskIndexTotals totals = top.node->ownTotals();
            for (const auto& entry : top.node->children)
                totals += entry.second->totals;
            top.node->totals = totals;
            stack.pop_back();
            continue;
        }
        --top.childrenLeft;
        quint32 childCount = 0;
        std::unique_ptr<DiskIndexNode> child = readNode(in, top.names, childCount);
        if (!child || !isFolderName(child->name) || stack.size() >= deepestFolder)
            return std::nullopt;
        DiskIndexNode& adopted = top.node->adopt(std::move(child));
        stack.push_back(open(adopted, childCount));
    }
    if (!in.atEnd())
        return std::nullopt;
    return DecodedDiskIndexSnapshot { std::move(root), lastEventId };
}

} // namespace corvane
