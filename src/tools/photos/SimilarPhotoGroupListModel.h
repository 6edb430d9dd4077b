#pragma once

#include "tools/photos/SimilarPhotoGroup.h"

#include "platform/foundation/RowReusingListModel.h"

#include <memory>
#include <vector>

namespace corvane {

// One set as a list shows it: the sets it belongs to and its place there.
struct SimilarPhotoGroupRow {
    std::shared_ptr<const std::vector<SimilarPhotoGroup>> groups;
    std::size_t position = 0;

    const SimilarPhotoGroup& group() const { return (*groups)[position]; }
    static const QString& keyOf(const SimilarPhotoGroupRow& row) { return row.group().id; }
    // A row shows the same while its set is the same, whichever list holds it.
    bool operator==(const SimilarPhotoGroupRow& other) const
    {
        return (groups == other.groups && position == other.position) || group() == other.group();
    }
};

// Sets of look-alike photos for the Similar Photos page, one row per set in the order given. A
// list of the same sets in the same order keeps its rows; another list (a filter, an order, a
// search) refills the rows shown rather than resetting them. GUI thread.
class SimilarPhotoGroupListModel : public RowReusingListModel<SimilarPhotoGroupRow, &SimilarPhotoGroupRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        groupId = Qt::UserRole + 1,
        displayName, // the first photo's name
        photoCount,
        similarityScorePercentage,
        totalBytes, // allocated
        savingsBytes, // freed by keeping only the best photo
        bestPhotoId, // the suggested keeper; empty without photos
        latestPhotoDate, // invalid without dates
        isLibrarySet, // photos of the photo library, not files
        groupValue, // the set as the set views take it (SimilarSetRecord)
    };
    Q_ENUM(Role)

    explicit SimilarPhotoGroupListModel(QObject* parent = nullptr);

    // The sets of `groups` at `positions`, in that order.
    void show(const std::shared_ptr<const std::vector<SimilarPhotoGroup>>& groups,
              const std::vector<std::size_t>& positions);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
