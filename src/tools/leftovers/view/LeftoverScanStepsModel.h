#pragma once

#include "tools/leftovers/AppLeftoverScanStage.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class LeftoverScanStepListModel;

// One stage of a leftover scan as the scanning page shows it: the headline, the share done,
// the engine's status line and the five steps. Set the stage from C++ with setStage, or from
// QML through its parts. Keeps nothing beyond the stage. GUI thread.
class LeftoverScanStepsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Stage stage READ stageKind WRITE setStageKind NOTIFY stageChanged)
    Q_PROPERTY(int completed READ completed WRITE setCompleted NOTIFY stageChanged)
    Q_PROPERTY(int total READ total WRITE setTotal NOTIFY stageChanged)
    // Read only while listing apps (when hasCurrentName) and while measuring.
    Q_PROPERTY(QString currentName READ currentName WRITE setCurrentName NOTIFY stageChanged)
    Q_PROPERTY(bool hasCurrentName READ hasCurrentName WRITE setHasCurrentName NOTIFY stageChanged)

    Q_PROPERTY(QString lead READ lead NOTIFY stageChanged)
    Q_PROPERTY(QString accent READ accent NOTIFY stageChanged)
    // 0 to 1; 0 while waiting for the disk.
    Q_PROPERTY(double fraction READ fraction NOTIFY stageChanged)
    Q_PROPERTY(int percent READ percent NOTIFY stageChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY stageChanged)
    // -1 while waiting for the disk.
    Q_PROPERTY(int currentStepIndex READ currentStepIndex NOTIFY stageChanged)
    Q_PROPERTY(LeftoverScanStepListModel* steps READ steps CONSTANT)

public:
    // The engine's stages, in its order.
    enum class Stage {
        DiscoveringSoftware,
        EnumeratingLibraryRoots,
        Classifying,
        Measuring,
        WaitingForDiskAccess,
        Finishing,
    };
    Q_ENUM(Stage)

    explicit LeftoverScanStepsModel(QObject* parent = nullptr);

    const AppLeftoverScanStage& stage() const { return stage_; }
    void setStage(const AppLeftoverScanStage& stage);

    Stage stageKind() const;
    void setStageKind(Stage stage);
    int completed() const { return completed_; }
    void setCompleted(int completed);
    int total() const { return total_; }
    void setTotal(int total);
    QString currentName() const { return currentName_; }
    void setCurrentName(const QString& name);
    bool hasCurrentName() const { return hasCurrentName_; }
    void setHasCurrentName(bool has);

    QString lead() const;
    QString accent() const;
    double fraction() const;
    int percent() const;
    QString statusLine() const;
    int currentStepIndex() const;
    LeftoverScanStepListModel* steps() const { return steps_; }

Q_SIGNALS:
    void stageChanged();

private:
    // Builds the stage from the parts QML set. The parts outlive a stage that has no use for
    // them, so the order in which QML sets them does not matter.
    void updateFromParts();
    void apply(const AppLeftoverScanStage& stage);

    AppLeftoverScanStage stage_;
    Stage kind_ = Stage::DiscoveringSoftware;
    int completed_ = 0;
    int total_ = 0;
    QString currentName_;
    bool hasCurrentName_ = false;
    LeftoverScanStepListModel* steps_;
};

} // namespace corvane
