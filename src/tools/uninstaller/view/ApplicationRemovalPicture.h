#pragma once

#include "tools/applications/ApplicationRemovalProgress.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class ApplicationRemovalRows;

// What the removing picture shows of one removal's progress: the texts, the figures and the
// rows. The page hands it each new progress.
class ApplicationRemovalPicture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("tools/uninstaller/view/ApplicationRemovalRows.h")
    Q_PROPERTY(corvane::ApplicationRemovalRows* rows READ rows CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY progressChanged)
    Q_PROPERTY(QString bundlePath READ bundlePath NOTIFY progressChanged)
    Q_PROPERTY(QString bytesText READ bytesText NOTIFY progressChanged)
    Q_PROPERTY(QString bytesVerb READ bytesVerb NOTIFY progressChanged)
    Q_PROPERTY(QString countCaption READ countCaption NOTIFY progressChanged)
    Q_PROPERTY(QString footnote READ footnote NOTIFY progressChanged)
    Q_PROPERTY(double progressFraction READ progressFraction NOTIFY progressChanged)
    Q_PROPERTY(bool permanently READ permanently NOTIFY progressChanged)
    Q_PROPERTY(int completed READ completed NOTIFY progressChanged)

public:
    // Paths below the home folder (HOME when empty) are shown from "~".
    explicit ApplicationRemovalPicture(QObject* parent = nullptr);
    explicit ApplicationRemovalPicture(const QString& homePath, QObject* parent = nullptr);

    static QString title(const ApplicationRemovalProgress& progress);
    // "moved " or "freed ", said before "so far".
    static QString bytesVerb(const ApplicationRemovalProgress& progress);
    static QString countCaption(const ApplicationRemovalProgress& progress);
    static QString footnote(const ApplicationRemovalProgress& progress);
    // The bytes gone of all the items' bytes, held to 0...1; 0 when there are none.
    static double progressFraction(const ApplicationRemovalProgress& progress);

    void setProgress(const ApplicationRemovalProgress& progress);
    const ApplicationRemovalProgress& progress() const { return progress_; }

    ApplicationRemovalRows* rows() const { return rows_; }
    QString title() const { return title(progress_); }
    QString bundlePath() const { return progress_.application.bundleURL; }
    QString bytesText() const;
    QString bytesVerb() const { return bytesVerb(progress_); }
    QString countCaption() const { return countCaption(progress_); }
    QString footnote() const { return footnote(progress_); }
    double progressFraction() const { return progressFraction(progress_); }
    bool permanently() const { return progress_.permanently; }
    int completed() const { return progress_.completed; }

Q_SIGNALS:
    void progressChanged();

private:
    ApplicationRemovalProgress progress_;
    ApplicationRemovalRows* rows_;
};

} // namespace corvane
