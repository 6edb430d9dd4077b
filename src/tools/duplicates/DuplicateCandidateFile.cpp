#include "tools/duplicates/DuplicateCandidateFile.h"

#include "platform/foundation/PathText.h"

namespace corvane {

QString DuplicateCandidateFile::displayName() const
{
    QByteArrayView path(url);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return QString::fromUtf8(path.sliced(path.lastIndexOf('/') + 1));
}

QString DuplicateCandidateFile::relativePath() const
{
    if (relativePathStart <= 0 || relativePathStart >= url.size())
        return {};
    return pathText(QByteArrayView(url).sliced(relativePathStart));
}

QString DuplicateCandidateFile::category() const
{
    return toString(duplicateCategory);
}

std::optional<QString> DuplicateCandidateFile::volumeIdentifier() const
{
    if (identity.device == 0)
        return std::nullopt;
    return QString::fromStdString(identity.deviceText());
}

std::optional<QString> DuplicateCandidateFile::fileResourceIdentifier() const
{
    if (identity.inode == 0)
        return std::nullopt;
    return QString::fromStdString(identity.inodeText());
}

} // namespace corvane
