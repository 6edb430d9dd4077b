/*
 * Gathers a file's dates from the disk and its content type from its name, leaving unknown values
 * unset.
 */
#include "tools/largefiles/PersonalFileResourceValues.h"

#include "disk/FileTimestamp.h"
#include "platform/foundation/UniformTypes.h"
#include "platform/fs/FileDates.h"

namespace corvane {

std::optional<PersonalFileResourceValues> readHostResourceValues(const QByteArray& path, const QString& name)
{
    FileDates dates;
    // A nonzero result means the dates could not be read, and then not even the content type is
    // returned.
    if (readFileDates(path.constData(), &dates) != 0)
        return std::nullopt;
    PersonalFileResourceValues values;
    if (dates.hasCreation)
        values.creationDate = FileTimestamp{dates.creationSeconds, dates.creationNanoseconds}.toDateTime();
    if (dates.hasAccess)
        values.contentAccessDate = FileTimestamp{dates.accessSeconds, dates.accessNanoseconds}.toDateTime();
    const QString type = contentTypeOfFileName(name);
    if (!type.isEmpty())
        values.contentType = type;
    // The cloud fields keep their defaults, so isNotFullyDownloaded() is false for these values.
    return values;
}

} // namespace corvane
