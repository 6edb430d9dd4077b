/*
 * Converts between property list bytes and QVariant trees with libplist. parsePropertyList checks
 * size, nesting and texts on the bytes, lets the library build its nodes and walks them with
 * toVariant. In the other direction propertyListValue brings a value to the few types kept here or
 * refuses it, and binaryPropertyList builds nodes from such a value with toNode. Both directions
 * recurse through containers and stop at propertyListNestingLimit. Owning pointers hold the
 * library's trees and buffers, so early returns free them.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/Logging.h"
#include "platform/foundation/PropertyListEncoding.h"
#include "platform/foundation/PropertyListNesting.h"
#include "platform/foundation/PropertyListTexts.h"
#include "platform/foundation/ReferenceDate.h"

#include <QDateTime>
#include <QStringList>

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace corvane {

namespace {

struct NodeDeleter {
    // plist_free frees a node with everything below it, so a Node may own only a root, never a
    // child already placed in a container.
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

struct MallocDeleter {
    // The library hands out memory from malloc, which must go back through free and not delete.
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Malloced = std::unique_ptr<T, MallocDeleter>;

// Takes over the text and frees it once copied; null gives a null QString.
QString takeString(char* text)
{
    const Malloced<char> owned(text);
    return owned ? QString::fromUtf8(owned.get()) : QString();
}

// A level past the limit or a malformed text anywhere makes the whole conversion fail; an
// unknown type only drops its entry.
struct Conversion {
    // Tells two meanings of an empty result apart: when set, the callers give up; when not, they
    // skip that one entry and go on.
    bool refused = false;
};

// A string read by its stored length: the library's copying getter aborts on a U+0000 inside.
std::optional<QString> stringValue(plist_t node)
{
    uint64_t length = 0;
    // The pointer still belongs to the node, so it is not freed here.
    const char* text = plist_get_string_ptr(node, &length);
    if (text == nullptr || length > static_cast<uint64_t>(std::numeric_limits<qsizetype>::max())
        || std::memchr(text, 0, static_cast<std::size_t>(length)) != nullptr)
        return std::nullopt;
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

// The library has no getter of a key's length. Keys holding U+0000 are refused with the bytes
// (propertyListTextsFreeOfNul) before any is read here.
QString keyText(plist_t keyNode)
{
    char* key = nullptr;
    plist_get_key_val(keyNode, &key);
    return takeString(key);
}

// Declared ahead because it and the two container functions call each other.
std::optional<QVariant> toVariant(plist_t node, int depth, Conversion& conversion);

// depth is already that of the entries, one more than the dictionary's own.
std::optional<QVariant> dictionaryToVariant(plist_t node, int depth, Conversion& conversion)
{
    QVariantMap map;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    // The iterator comes from malloc and is freed on the early returns too.
    const Malloced<void> ownedIterator(iterator);
    for (;;) {
        plist_t child = nullptr;
        plist_dict_next_item(node, iterator, nullptr, &child);
        if (!child)
            break;
        plist_t keyNode = plist_dict_item_get_key(child);
        if (plist_get_node_type(keyNode) != PLIST_KEY) {
            conversion.refused = true;
            return std::nullopt;
        }
        const QString key = keyText(keyNode);
        // An empty result must be tested for refusal before it is taken as a type to skip, or a
        // refused list would come back with entries missing.
        if (auto value = toVariant(child, depth, conversion))
            map.insert(key, *value);
        else if (conversion.refused)
            return std::nullopt;
        else
            qCWarning(lcFoundation) << "Property list entry" << key << "has a type that is not kept; it is skipped";
    }
    return QVariant(map);
}

// Skipping an element moves the later ones up: a list of 1, an unknown type and 3 becomes 1 and 3,
// so positions may differ from the stored ones.
std::optional<QVariant> arrayToVariant(plist_t node, int depth, Conversion& conversion)
{
    QVariantList list;
    const uint32_t count = plist_array_get_size(node);
    list.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (auto value = toVariant(plist_array_get_item(node, i), depth, conversion))
            list << *value;
        else if (conversion.refused)
            return std::nullopt;
        else
            qCWarning(lcFoundation) << "Property list array element" << i
                                    << "has a type that is not kept; it is skipped";
    }
    return QVariant(list);
}

std::optional<QVariant> toVariant(plist_t node, int depth, Conversion& conversion)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(value != 0);
    }
    case PLIST_UINT: {
        // Stored integers are signed 64-bit values in two's complement.
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // All 64 bits set reads as -1; toNode casts back the same way, so negative numbers
        // survive.
        return QVariant(static_cast<qint64>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_STRING:
        if (std::optional<QString> text = stringValue(node))
            return QVariant(*text);
        conversion.refused = true;
        return std::nullopt;
    case PLIST_KEY:
        return QVariant(keyText(node));
    case PLIST_DATA: {
        char* value = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &value, &length);
        const Malloced<char> owned(value);
        // The bytes are copied before owned frees the library's buffer.
        return QVariant(QByteArray(owned.get(), static_cast<qsizetype>(length)));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // The library truncates the seconds toward zero and hands out the fraction without its
        // sign, so before the reference date the fraction counts backwards. (Within the one
        // second before it the sign is lost altogether.)
        const qint64 fraction = microseconds / 1000;
        // A date 1.5 s before the reference date arrives as -1 second and 500000 microseconds:
        // fraction is 500 and the offset -1000 - 500 = -1500 ms.
        const qint64 offset = qint64(seconds) * 1000 + (seconds < 0 ? -fraction : fraction);
        const qint64 milliseconds = referenceDateMilliseconds + offset;
        return QVariant(QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC));
    }
    case PLIST_ARRAY:
    case PLIST_DICT:
        // depth counts the containers around this one. With a limit of n, the nth level still
        // converts and the one inside it refuses the whole list.
        if (depth >= propertyListNestingLimit) {
            conversion.refused = true;
            return std::nullopt;
        }
        return plist_get_node_type(node) == PLIST_ARRAY ? arrayToVariant(node, depth + 1, conversion)
                                                        : dictionaryToVariant(node, depth + 1, conversion);
    default:
        // refused stays false, so a container skips the entry; at the root it leaves
        // parsePropertyList without a value.
        return std::nullopt;
    }
}

plist_t toNode(const QVariant& value, int depth);

plist_t dateNode(const QDateTime& date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch() - referenceDateMilliseconds;
    qint64 seconds = milliseconds / 1000;
    qint64 remainder = milliseconds % 1000;
    // Division truncates toward zero, so a negative remainder is turned into a fraction that
    // counts forward: -1500 ms gives -1 and -500, then -2 seconds and 500 ms, which is passed on
    // as 500000 microseconds.
    if (remainder < 0) {
        seconds -= 1;
        remainder += 1000;
    }
    // The library keeps 32-bit seconds (1933 to 2069 around the reference date).
    constexpr qint64 lowest = std::numeric_limits<int32_t>::min();
    constexpr qint64 highest = std::numeric_limits<int32_t>::max();
    // A date out of range is held at the nearest end, where the cast below would change it to
    // another date. The fraction is dropped so the result is exactly that end.
    if (seconds < lowest) {
        seconds = lowest;
        remainder = 0;
    } else if (seconds > highest) {
        seconds = highest;
        remainder = 0;
    }
    return plist_new_date(static_cast<int32_t>(seconds), static_cast<int32_t>(remainder * 1000));
}

// Builds a tree that the caller owns, or gives null when some part cannot be stored. It expects
// the types propertyListValue produces: a QMetaType::Int, for instance, has no case here and gives
// null.
plist_t toNode(const QVariant& value, int depth)
{
    const bool container = value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap;
    if (container && depth >= propertyListNestingLimit)
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::LongLong:
        return plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
    case QMetaType::Double:
        return plist_new_real(value.toDouble());
    case QMetaType::QString:
        // The library reads a C string, so the text would end at a U+0000; propertyListValue
        // refuses such texts beforehand.
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size()));
    }
    case QMetaType::QDateTime:
        return dateNode(value.toDateTime());
    case QMetaType::QVariantList: {
        // Owns the array while it is filled, so a failing element frees what was built so far;
        // release() then hands the finished tree to the caller.
        Node array(plist_new_array());
        for (const QVariant& element : value.toList()) {
            plist_t child = toNode(element, depth + 1);
            if (!child)
                return nullptr;
            // The array takes over the child, which is why the child has no owner of its own.
            plist_array_append_item(array.get(), child);
        }
        return array.release();
    }
    case QMetaType::QVariantMap: {
        Node dictionary(plist_new_dict());
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            plist_t child = toNode(it.value(), depth + 1);
            // One value that cannot be stored fails the whole tree, unlike reading, which skips an
            // entry of unknown type.
            if (!child)
                return nullptr;
            plist_dict_set_item(dictionary.get(), it.key().toUtf8().constData(), child);
        }
        return dictionary.release();
    }
    default:
        return nullptr;
    }
}

bool holdsNul(const QString& text)
{
    return text.contains(QChar(u'\0'));
}

// Brings a value to the types toNode accepts. One part that cannot be kept refuses the whole
// value, so nothing is dropped silently.
std::optional<QVariant> propertyListValue(const QVariant& value, int depth)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QVariant(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // The integer types above all fit in a signed 64-bit value, the only integer form toNode
        // has a case for.
        return QVariant(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong unsignedValue = value.toULongLong();
        // Stored integers are signed: 9223372036854775807 is the largest kept, and one more would
        // read back as a negative number.
        if (unsignedValue > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return QVariant(static_cast<qint64>(unsignedValue));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QString: {
        const QString text = value.toString();
        if (holdsNul(text))
            return std::nullopt;
        return QVariant(text);
    }
    case QMetaType::QByteArray:
        return QVariant(value.toByteArray());
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return std::nullopt;
        // UTC is also the form in which toVariant gives dates back.
        return QVariant(date.toUTC());
    }
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString& text : value.toStringList()) {
            if (holdsNul(text))
                return std::nullopt;
            list << QVariant(text);
        }
        // A string list becomes a plain list, since toNode has no case for QStringList.
        return QVariant(list);
    }
    case QMetaType::QVariantList: {
        if (depth >= propertyListNestingLimit)
            return std::nullopt;
        QVariantList list;
        for (const QVariant& element : value.toList()) {
            auto converted = propertyListValue(element, depth + 1);
            if (!converted)
                return std::nullopt;
            list << *converted;
        }
        return QVariant(list);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        if (depth >= propertyListNestingLimit)
            return std::nullopt;
        QVariantMap map;
        // toMap also turns a hash into a map, so both types share the loop and their entries come
        // in key order.
        const QVariantMap source = value.toMap();
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            auto converted = propertyListValue(it.value(), depth + 1);
            // Keys are tested like texts, because the library takes them as C strings too.
            if (!converted || holdsNul(it.key()))
                return std::nullopt;
            map.insert(it.key(), *converted);
        }
        return QVariant(map);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QVariant> parsePropertyList(const QByteArray& stored)
{
    constexpr qsizetype largest = std::numeric_limits<int32_t>::max();
    // The library takes a 32-bit length, so larger input is refused before the cast below could
    // cut its size.
    if (stored.isEmpty() || stored.size() > largest)
        return std::nullopt;
    // Up to three bytes a character once in UTF-8.
    const QByteArray bytes = xmlPropertyListInUtf8(stored);
    if (bytes.size() > largest)
        return std::nullopt;
    // The library's parsers recurse once per level: deeper lists are refused before they run.
    if (!propertyListNestingWithin(bytes) || !propertyListTextsFreeOfNul(bytes))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    // root stays null when the library could not parse the bytes.
    if (!root)
        return std::nullopt;
    const Node owned(root);
    Conversion conversion;
    // The result holds copies, so the node tree can be freed on return.
    return toVariant(root, 0, conversion);
}

std::optional<QVariant> propertyListValue(const QVariant& value)
{
    return propertyListValue(value, 0);
}

QByteArray binaryPropertyList(const QVariant& value)
{
    const Node root(toNode(value, 0));
    // An empty array tells the caller that the value could not be stored.
    if (!root)
        return {};
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root.get(), &bytes, &length);
    const Malloced<char> owned(bytes);
    return QByteArray(owned.get(), static_cast<qsizetype>(length));
}

} // namespace corvane
