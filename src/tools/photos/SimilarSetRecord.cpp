/*
 * Wraps a look-alike set and its photos as value records for the views, each holding its own copy
 * of the engine's data, so a record stays readable after the view model replaces its sets.
 */
#include "tools/photos/SimilarSetRecord.h"

namespace corvane {

// A missing timestamp becomes a null QDateTime, which is why the record pairs each date with a
// has-flag.
static QDateTime similarPhotoRecordDate(const std::optional<FileTimestamp>& date)
{
    return date ? date->toDateTime() : QDateTime();
}

SimilarPhotoRecord::SimilarPhotoRecord(PhotoItem photo)
    : photo_(std::move(photo))
{
}

QDateTime SimilarPhotoRecord::creationDate() const
{
    return similarPhotoRecordDate(photo_.creationDate);
}

QDateTime SimilarPhotoRecord::modificationDate() const
{
    return similarPhotoRecordDate(photo_.modificationDate);
}

QDateTime SimilarPhotoRecord::capturedDate() const
{
    return similarPhotoRecordDate(photo_.capturedDate);
}

SimilarSetRecord::SimilarSetRecord(SimilarPhotoGroup group)
    : group_(std::move(group))
{
}

// Builds a new list, copying each photo, on every read; a caller that loops should read it once
// and keep the result.
QList<SimilarPhotoRecord> SimilarSetRecord::items() const
{
    QList<SimilarPhotoRecord> records;
    records.reserve(qsizetype(group_.items.size()));
    for (const PhotoItem& photo : group_.items)
        records.append(SimilarPhotoRecord(photo));
    return records;
}

} // namespace corvane
