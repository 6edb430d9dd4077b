/*
 * Gives out the content of a DatabaseValue by asking its variant for one exact type, so a mismatch
 * or NULL yields an empty optional instead of a converted value. The typed accessors share one
 * helper, and textOrUtf8Blob builds on textValue before it tries the bytes. The type names for
 * messages are chosen separately, from the enum.
 */
#include "platform/sqlite/DatabaseValue.h"

#include "platform/foundation/StrictUtf8.h"

namespace corvane {

namespace {

template <typename T, typename Variant>
std::optional<T> alternative(const Variant& storage)
{
    if (const T* value = std::get_if<T>(&storage))
        return *value;
    return std::nullopt;
}

} // namespace

std::optional<qint64> DatabaseValue::integerValue() const
{
    return alternative<qint64>(storage_);
}

std::optional<double> DatabaseValue::realValue() const
{
    return alternative<double>(storage_);
}

std::optional<QString> DatabaseValue::textValue() const
{
    return alternative<QString>(storage_);
}

std::optional<QByteArray> DatabaseValue::blobValue() const
{
    return alternative<QByteArray>(storage_);
}

std::optional<QString> DatabaseValue::textOrUtf8Blob() const
{
    if (auto text = textValue())
        return text;
    // Reached for whatever is not text. The pointer form looks at the blob in place, without the
    // copy blobValue would make.
    if (const QByteArray* bytes = std::get_if<QByteArray>(&storage_))
        return strictUtf8Text(*bytes);
    return std::nullopt;
}

QString databaseValueTypeName(DatabaseValueType type)
{
    switch (type) {
    case DatabaseValueType::null:
        return QStringLiteral("NULL");
    case DatabaseValueType::integer:
        return QStringLiteral("an integer");
    case DatabaseValueType::real:
        return QStringLiteral("a real number");
    case DatabaseValueType::text:
        return QStringLiteral("text");
    case DatabaseValueType::blob:
        return QStringLiteral("a blob");
    }
    return QStringLiteral("an unknown value");
}

} // namespace corvane
