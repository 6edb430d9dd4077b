#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace corvane {

enum class DatabaseValueType { null, integer, real, text, blob };

// One SQLite value: NULL, a 64-bit integer, a double, UTF-8 text or bytes.
// Booleans are stored as 1 or 0; QByteArray always means a blob, QString always text.
class DatabaseValue {
public:
    DatabaseValue() = default;
    DatabaseValue(std::nullptr_t) {}
    DatabaseValue(bool value)
        : storage_(qint64(value ? 1 : 0))
    {
    }
    DatabaseValue(double value)
        : storage_(value)
    {
    }
    DatabaseValue(const QString& text)
        : storage_(text)
    {
    }
    DatabaseValue(const char* utf8Text)
        : storage_(QString::fromUtf8(utf8Text))
    {
    }
    DatabaseValue(const QByteArray& blob)
        : storage_(blob)
    {
    }

    template <typename Integer>
    requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>) DatabaseValue(Integer value)
        : storage_(qint64(value))
    {
        static_assert(!(std::is_unsigned_v<Integer> && sizeof(Integer) >= sizeof(qint64)),
                      "an unsigned 64-bit value may not fit SQLite's signed integer; convert it explicitly");
    }

    // An absent optional is NULL.
    template <typename T>
    DatabaseValue(const std::optional<T>& value)
    {
        if (value)
            *this = DatabaseValue(*value);
    }

    // Any other pointer would silently become a boolean.
    template <typename T>
    DatabaseValue(T*) = delete;

    DatabaseValueType type() const { return DatabaseValueType(storage_.index()); }
    bool isNull() const { return type() == DatabaseValueType::null; }

    // Each accessor answers only for its own type, without conversion.
    std::optional<qint64> integerValue() const;
    std::optional<double> realValue() const;
    std::optional<QString> textValue() const;
    std::optional<QByteArray> blobValue() const;
    // Text, or a blob whose bytes are valid UTF-8; none for anything else.
    std::optional<QString> textOrUtf8Blob() const;

    bool operator==(const DatabaseValue& other) const = default;

private:
    std::variant<std::monostate, qint64, double, QString, QByteArray> storage_;
};

using DatabaseArguments = std::vector<DatabaseValue>;

// The type's name as messages show it ("NULL", "integer", ...).
QString databaseValueTypeName(DatabaseValueType type);

} // namespace corvane
