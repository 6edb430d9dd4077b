#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// The category filter of the Duplicates page. The stored text of a case is also its label and
// its identifier. `all` stands for no filtering and is never the category of a copy.
enum class DuplicateCategory : std::uint8_t {
    all,
    applications,
    archives,
    audio,
    documents,
    pictures,
    videos,
    other,
};

inline constexpr std::array<DuplicateCategory, 8> allDuplicateCategories{
    DuplicateCategory::all,    DuplicateCategory::applications, DuplicateCategory::archives,
    DuplicateCategory::audio,  DuplicateCategory::documents,    DuplicateCategory::pictures,
    DuplicateCategory::videos, DuplicateCategory::other,
};

QString toString(DuplicateCategory category);
// Exact, case-sensitive; anything else is none.
std::optional<DuplicateCategory> duplicateCategoryFromString(QStringView text);

// The category of a plain file by the lower-cased text after the last dot of the path's last
// component; `other` when there is none or no list holds it. Packages get theirs elsewhere.
DuplicateCategory duplicateCategoryOfPath(QStringView path);
// The same for a name as the file system gives it, without making text of it.
DuplicateCategory duplicateCategoryOfName(std::string_view name);

size_t qHash(DuplicateCategory category, size_t seed = 0) noexcept;

} // namespace corvane
