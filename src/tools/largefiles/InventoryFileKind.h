#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

struct FileInventoryRecord;

// What kind of file a record is, for the kind chips and filters; stored as the case name.
// `all` is never a record's kind: as a restriction it lets every kind through.
enum class InventoryFileKind { all, documents, imagesAndVideo, audio, archives, developer, other };

inline constexpr std::array allInventoryFileKinds = {
    InventoryFileKind::all,   InventoryFileKind::documents, InventoryFileKind::imagesAndVideo,
    InventoryFileKind::audio, InventoryFileKind::archives,  InventoryFileKind::developer,
    InventoryFileKind::other};

QString toString(InventoryFileKind kind);
std::optional<InventoryFileKind> inventoryFileKindFromString(QStringView text);

// What the kind chip shows ("Images & Video").
QString label(InventoryFileKind kind);

// Records of the developer scanners' "Xcode" and "Package Managers" categories are developer
// files whatever they hold; the others are judged by their content type alone, never by
// their name.
InventoryFileKind inventoryFileKind(const FileInventoryRecord& record);

} // namespace corvane
