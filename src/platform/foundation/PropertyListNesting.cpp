/*
 * Checks how deep the containers of a property list nest, and stops with false as soon as a limit
 * is passed or the structure cannot be followed. The leading bytes choose between two routes. The
 * binary route validates the trailer, then walks the object graph on an explicit stack, where each
 * finished object hands its height and unfolded value count to its parent and leaves them on
 * record for later references. The XML route streams the document and counts the elements
 * currently open.
 */
#include "platform/foundation/PropertyListNesting.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace corvane {

namespace {

quint64 readBigEndian(const uchar* bytes, int width)
{
    quint64 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The binary form: a table of object offsets and a trailer naming the top object; arrays,
// sets and dictionaries hold references (indexes into that table) to their members.
class BinaryNesting {
public:
    // Keeps a pointer into the bytes, not a copy, so the array must outlive this object.
    BinaryNesting(const QByteArray& bytes, int limit, qint64 valueLimit)
        : data_(reinterpret_cast<const uchar*>(bytes.constData()))
        , size_(static_cast<quint64>(bytes.size()))
        , limit_(limit)
        , valueLimit_(valueLimit)
    {
    }

    bool within()
    {
        constexpr quint64 headerSize = 8;
        constexpr quint64 trailerSize = 32;
        if (size_ < headerSize + trailerSize)
            return false;
        const uchar* trailer = data_ + size_ - trailerSize;
        offsetSize_ = trailer[6];
        referenceSize_ = trailer[7];
        objectCount_ = readBigEndian(trailer + 8, 8);
        const quint64 top = readBigEndian(trailer + 16, 8);
        tableStart_ = readBigEndian(trailer + 24, 8);
        const quint64 objectsEnd = size_ - trailerSize;
        if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8)
            return false;
        // Dividing the room left avoids the overflow that multiplying an untested count could
        // cause. With the table at 60 and objectsEnd at 68, two-byte offsets allow at most 4
        // objects. The bound also ties the size of the vectors in walk to the size of the file.
        if (objectCount_ == 0 || top >= objectCount_ || tableStart_ < headerSize || tableStart_ > objectsEnd
            || objectCount_ > (objectsEnd - tableStart_) / static_cast<quint64>(offsetSize_))
            return false;
        return walk(top);
    }

private:
    // Counts references, not entries: a dictionary of 3 pairs has a count of 6.
    struct Members {
        quint64 start = 0; // offset of the first reference
        quint64 count = 0;
    };
    enum class Kind { malformed, leaf, container };
    // Open means the object is on the stack now, so it is an ancestor of whatever is being read.
    enum class Seen : uchar { no, open, done };

    struct Frame {
        quint64 index;
        Members members;
        quint64 next = 0;
        int height = 1; // container levels from this object down
        qint64 values = 1; // values once shared objects are unfolded
    };

    Kind kindOf(quint64 index, Members& members) const
    {
        const quint64 offset = readBigEndian(data_ + tableStart_ + index * offsetSize_, offsetSize_);
        // Objects lie between the header and the offset table, which also keeps the marker read in
        // bounds.
        if (offset < 8 || offset >= tableStart_)
            return Kind::malformed;
        const uchar marker = data_[offset];
        const int type = marker >> 4;
        constexpr int array = 0xA, set = 0xC, dictionary = 0xD;
        if (type != array && type != set && type != dictionary)
            return Kind::leaf;
        quint64 count = marker & 0xF;
        quint64 position = offset + 1;
        if (count == 0xF) {
            // A larger count follows as an integer object.
            if (position >= tableStart_ || (data_[position] >> 4) != 0x1)
                return Kind::malformed;
            // The low four bits are a power of two: 0x11 announces a two-byte count, 0x13 an
            // eight-byte one.
            const int width = 1 << (data_[position] & 0xF);
            if (width > 8 || position + 1 + static_cast<quint64>(width) > tableStart_)
                return Kind::malformed;
            count = readBigEndian(data_ + position + 1, width);
            position += 1 + static_cast<quint64>(width);
        }
        // Keeps the doubling below from wrapping around.
        if (count > tableStart_)
            return Kind::malformed;
        // A dictionary's keys come first, then its values.
        const quint64 references = type == dictionary ? count * 2 : count;
        if (references > (tableStart_ - position) / static_cast<quint64>(referenceSize_))
            return Kind::malformed;
        members = Members{position, references};
        return Kind::container;
    }

    // Depth first with a stack of our own, each object looked at once.
    bool walk(quint64 top)
    {
        // The starting height 0 and value count 1 are already right for a leaf, so enter only
        // marks a leaf done.
        seen_.assign(objectCount_, Seen::no);
        heights_.assign(objectCount_, 0);
        values_.assign(objectCount_, 1);
        if (!enter(top))
            return false;
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            if (frame.next == frame.members.count) {
                // Copied because pop_back ends the life of the frame the reference names.
                const Frame finished = frame;
                stack_.pop_back();
                seen_[finished.index] = Seen::done;
                heights_[finished.index] = finished.height;
                values_[finished.index] = finished.values;
                if (!stack_.empty() && !absorb(stack_.back(), finished.height, finished.values))
                    return false;
                continue;
            }
            const quint64 child =
                readBigEndian(data_ + frame.members.start + frame.next * referenceSize_, referenceSize_);
            // Advanced before enter is called, since its push_back may move the stack's storage
            // and leave this reference dangling.
            ++frame.next;
            if (child >= objectCount_)
                return false;
            switch (seen_[child]) {
            case Seen::open: // a loop
                return false;
            case Seen::done:
                // The stack size is the depth of the current container. With a limit of 64, a
                // shared child of height 4 fits under depth 60, while one of height 5 is refused.
                if (static_cast<qint64>(stack_.size()) + heights_[child] > limit_
                    || !absorb(frame, heights_[child], values_[child]))
                    return false;
                break;
            case Seen::no:
                if (!enter(child))
                    return false;
                break;
            }
        }
        return true;
    }

    // Looks at an object for the first time: a leaf is done at once, a container is pushed.
    bool enter(quint64 index)
    {
        Members members;
        switch (kindOf(index, members)) {
        case Kind::malformed:
            return false;
        case Kind::leaf:
            seen_[index] = Seen::done;
            // The top object may itself be a leaf; then there is no parent to add to and the walk
            // ends at once.
            return stack_.empty() || absorb(stack_.back(), 0, 1);
        case Kind::container:
            if (static_cast<qint64>(stack_.size()) + 1 > limit_)
                return false;
            seen_[index] = Seen::open;
            stack_.push_back(Frame{index, members});
            return true;
        }
        return false;
    }

    // An array holding the same 10-leaf array twice counts 1 + 11 + 11 = 23 values, although the
    // file stores the inner one once. This is how small files that unfold hugely are caught
    // without unfolding them.
    bool absorb(Frame& parent, int childHeight, qint64 childValues) const
    {
        parent.height = std::max(parent.height, childHeight + 1);
        parent.values = std::min(parent.values + childValues, valueLimit_ + 1);
        return parent.values <= valueLimit_;
    }

    const uchar* data_;
    quint64 size_;
    int limit_;
    qint64 valueLimit_;
    int offsetSize_ = 0;
    int referenceSize_ = 0;
    quint64 objectCount_ = 0;
    quint64 tableStart_ = 0;
    std::vector<Seen> seen_;
    std::vector<int> heights_;
    std::vector<qint64> values_;
    std::vector<Frame> stack_;
};

bool xmlNestingWithin(const QByteArray& bytes, int limit)
{
    QXmlStreamReader reader(bytes);
    int containers = 0;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Any element counts too: the library's parser descends into unknown ones as well.
            // Two more levels are the <plist> root and a value inside the deepest container.
            if (++elements > limit + 2)
                return false;
            // Siblings do not add up, because the end of an element takes its count back.
            if ((reader.name() == u"array" || reader.name() == u"dict") && ++containers > limit)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --elements;
            if (reader.name() == u"array" || reader.name() == u"dict")
                --containers;
            break;
        default:
            break;
        }
    }
    // The loop also ends on a parse error, so only this test tells a complete document from a
    // broken or truncated one.
    return !reader.hasError();
}

} // namespace

bool propertyListNestingWithin(const QByteArray& bytes, int limit, qint64 valueLimit)
{
    // Bytes without this prefix are tried as XML, and fail there when they are not well formed.
    if (bytes.startsWith("bplist00"))
        return BinaryNesting(bytes, limit, valueLimit).within();
    return xmlNestingWithin(bytes, limit);
}

} // namespace corvane
