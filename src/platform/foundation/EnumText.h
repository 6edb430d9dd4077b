#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace corvane {

// A text of static storage (a literal) as a QString that shares it instead of copying it:
// scans stamp such texts on every record they make.
inline QString staticText(const char16_t* text)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(text),
                                qsizetype(std::char_traits<char16_t>::length(text)));
}

// One value of an enumeration and the text it is stored, coded or shown under.
template <typename Enum>
struct EnumTextRow {
    Enum value;
    const char16_t* text;
};

// The one table of an enumeration's texts, read both ways. Texts compare exactly and
// case-sensitively; a text of no row reads as no value, a value of no row as an empty text.
// Build it with enumTexts<Enum>({...}) so the row count is counted for you.
template <typename Enum, std::size_t N>
class EnumTextTable {
public:
    using Row = EnumTextRow<Enum>;

    constexpr explicit EnumTextTable(const std::array<Row, N>& rows)
        : rows_(rows)
    {
    }

    QString text(Enum value) const
    {
        for (const Row& row : rows_) {
            if (row.value == value)
                return staticText(row.text);
        }
        return {};
    }

    std::optional<Enum> value(QStringView text) const
    {
        for (const Row& row : rows_) {
            if (text == QStringView(row.text))
                return row.value;
        }
        return std::nullopt;
    }

    // Every value, in the table's order.
    constexpr std::array<Enum, N> values() const
    {
        std::array<Enum, N> all{};
        for (std::size_t index = 0; index < N; ++index)
            all[index] = rows_[index].value;
        return all;
    }

    constexpr const std::array<Row, N>& rows() const { return rows_; }

private:
    std::array<Row, N> rows_;
};

template <typename Enum, std::size_t N>
constexpr EnumTextTable<Enum, N> enumTexts(const EnumTextRow<Enum> (&rows)[N])
{
    std::array<EnumTextRow<Enum>, N> copied{};
    for (std::size_t index = 0; index < N; ++index)
        copied[index] = rows[index];
    return EnumTextTable<Enum, N>(copied);
}

// The value and text columns of a wider table whose rows carry more than the text.
template <typename Row, std::size_t N, typename Enum>
constexpr EnumTextTable<Enum, N> enumTexts(const Row (&rows)[N], Enum Row::*value, const char16_t* Row::*text)
{
    std::array<EnumTextRow<Enum>, N> columns{};
    for (std::size_t index = 0; index < N; ++index)
        columns[index] = {rows[index].*value, rows[index].*text};
    return EnumTextTable<Enum, N>(columns);
}

template <typename Row, std::size_t N, typename Enum>
constexpr EnumTextTable<Enum, N> enumTexts(const std::array<Row, N>& rows, Enum Row::*value, const char16_t* Row::*text)
{
    std::array<EnumTextRow<Enum>, N> columns{};
    for (std::size_t index = 0; index < N; ++index)
        columns[index] = {rows[index].*value, rows[index].*text};
    return EnumTextTable<Enum, N>(columns);
}

// The text column of a table with one row per value, row i belonging to values[i].
template <typename Enum, std::size_t N, typename Rows, typename Row>
constexpr EnumTextTable<Enum, N> enumTexts(const std::array<Enum, N>& values, const Rows& rows,
                                           const char16_t* Row::*text)
{
    std::array<EnumTextRow<Enum>, N> columns{};
    for (std::size_t index = 0; index < N; ++index)
        columns[index] = {values[index], rows[index].*text};
    return EnumTextTable<Enum, N>(columns);
}

} // namespace corvane
