#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// The application's own folder could not be created or is not a folder.
class ApplicationFolderError final : public AppError {
public:
    ApplicationFolderError(QString path, QString reason);

    QString path() const { return path_; }
    QString reason() const { return reason_; }
    QString description() const override;

private:
    QString path_;
    QString reason_;
};

// Creates the folder and any missing parents, each new one readable by its owner only (0700);
// an existing folder is left as it is. Throws ApplicationFolderError.
void ensureApplicationFolder(const QString& path);

} // namespace corvane
