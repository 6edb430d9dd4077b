#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace corvane {

class HeroFolderStage;

// The flying folder's choices for the hero layer: which slot it goes to, whose drawing it
// shows and whether it shows at all.
class LFHeroFolderStage : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(bool animates READ animates WRITE setAnimates NOTIFY animatesChanged)
    // The folder slots reporting, in view order: objects with "phase" and "isScanning".
    Q_PROPERTY(QList<QObject*> reports READ reports WRITE setReports NOTIFY reportsChanged)
    // Indexes into reports; -1 when there is none.
    Q_PROPERTY(int target READ target NOTIFY stageChanged)
    Q_PROPERTY(int source READ source NOTIFY stageChanged)
    Q_PROPERTY(bool folderVisible READ folderVisible NOTIFY stageChanged)
    Q_PROPERTY(QString shownPhase READ shownPhase NOTIFY stageChanged)

public:
    explicit LFHeroFolderStage(QObject* parent = nullptr);
    ~LFHeroFolderStage() override;

    QString phase() const { return phase_; }
    void setPhase(const QString& phase);
    bool animates() const { return animates_; }
    void setAnimates(bool animates);
    QList<QObject*> reports() const;
    void setReports(const QList<QObject*>& reports);

    int target() const;
    int source() const;
    bool folderVisible() const;
    QString shownPhase() const;

Q_SIGNALS:
    void phaseChanged();
    void animatesChanged();
    void reportsChanged();
    void stageChanged();

private:
    void update();

    std::unique_ptr<HeroFolderStage> stage_;
    QString phase_;
    bool animates_ = true;
    // The slots, followed: a page may be torn down before its slot leaves the list, and a slot
    // that is gone reports nothing.
    QList<QPointer<QObject>> reports_;
};

} // namespace corvane
