#include "disk/VevirOduzDirectoryReaderError.h"

#include "platform/foundation/PathText.h"

#include <QString>

#include <cstring>
#include <utility>

namespace corvane {

VevirOduzDirectoryReaderError::VevirOduzDirectoryReaderError(QByteArray path, qint32 code)
    : path_(std::move(path))
    , code_(code)
{
}

QString VevirOduzDirectoryReaderError::description() const
{
    // The untranslated system text: the sentence is fixed English whatever the locale.
    const char* text = strerrordesc_np(code_);
    const QString reason = text != nullptr ? QString::fromLatin1(text) : QStringLiteral("Unknown error %1").arg(code_);
    return pathText(path_) + QStringLiteral(" could not be inspected: ") + reason;
}

} // namespace corvane
