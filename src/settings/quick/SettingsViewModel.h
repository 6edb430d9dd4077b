#pragma once

#include "SettingsEnvironment.h"
#include "navigation/AppRoute.h"
#include "navigation/OptionalTools.h"
#include "ui/Fuzzle.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace corvane {

class LumenfoldStorageSettingsModel;

// What one Settings view shows besides its fixed texts: the Full Disk Access state, the
// everyday switches and what follows from them, the sidebar choices, and what Corvane
// remembers with its clear confirmation. Each view makes its own, so each opening starts
// from a zero size until its appearance has measured again. GUI thread.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("SettingsEnvironment.h")

    Q_PROPERTY(
        corvane::SettingsEnvironment* environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    Q_PROPERTY(QString versionTitle READ versionTitle NOTIFY environmentChanged)

    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY fullDiskAccessChanged)
    Q_PROPERTY(QString fullDiskAccessDetail READ fullDiskAccessDetail NOTIFY fullDiskAccessChanged)
    Q_PROPERTY(QString fullDiskAccessPill READ fullDiskAccessPill NOTIFY fullDiskAccessChanged)

    Q_PROPERTY(bool showMenuBarUtility READ showMenuBarUtility WRITE setShowMenuBarUtility NOTIFY storedSettingsChanged)
    Q_PROPERTY(bool playSounds READ playSounds WRITE setPlaySounds NOTIFY storedSettingsChanged)
    Q_PROPERTY(bool nudgesEnabled READ nudgesEnabled WRITE setNudgesEnabled NOTIFY storedSettingsChanged)
    Q_PROPERTY(bool showsFuzzle READ showsFuzzle WRITE setShowsFuzzle NOTIFY storedSettingsChanged)
    Q_PROPERTY(
        corvane::FuzzleLook::Style fuzzleStyle READ fuzzleStyle WRITE setFuzzleStyle NOTIFY storedSettingsChanged)
    Q_PROPERTY(corvane::FuzzleLook::Size fuzzleSize READ fuzzleSize WRITE setFuzzleSize NOTIFY storedSettingsChanged)
    Q_PROPERTY(QString nudgeDetail READ nudgeDetail NOTIFY storedSettingsChanged)
    // The style and size picker is usable and fully drawn only while the fuzzle shows.
    Q_PROPERTY(bool fuzzlePickerEnabled READ showsFuzzle NOTIFY storedSettingsChanged)
    Q_PROPERTY(qreal fuzzlePickerOpacity READ fuzzlePickerOpacity NOTIFY storedSettingsChanged)

    // "automatic", "show" or "hide".
    Q_PROPERTY(QString developerChoice READ developerChoice WRITE setDeveloperChoice NOTIFY sidebarChanged)
    Q_PROPERTY(QString aiChoice READ aiChoice WRITE setAIChoice NOTIFY sidebarChanged)
    Q_PROPERTY(QString developerDetail READ developerDetail NOTIFY sidebarChanged)
    Q_PROPERTY(QString aiDetail READ aiDetail NOTIFY sidebarChanged)

    Q_PROPERTY(QString rememberedSize READ rememberedSize NOTIFY rememberedChanged)
    Q_PROPERTY(QString rememberedDetail READ rememberedDetail NOTIFY rememberedChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY rememberedChanged)
    Q_PROPERTY(bool clearEnabled READ clearEnabled NOTIFY rememberedChanged)
    Q_PROPERTY(QString message READ message NOTIFY rememberedChanged)
    Q_PROPERTY(bool confirmsClear READ confirmsClear NOTIFY confirmsClearChanged)
    Q_PROPERTY(QString clearConfirmationTitle READ clearConfirmationTitle NOTIFY rememberedChanged)

public:
    explicit SettingsViewModel(QObject* parent = nullptr);
    ~SettingsViewModel() override;

    static QString clearConfirmationQuestion();
    static QString clearConfirmationMessage();

    SettingsEnvironment* environment() const { return environment_; }
    // Set once, when the view is built: probes Full Disk Access and reads the stored values.
    void setEnvironment(SettingsEnvironment* environment);
    QString versionTitle() const;

    bool hasFullDiskAccess() const { return hasFullDiskAccess_; }
    QString fullDiskAccessDetail() const;
    QString fullDiskAccessPill() const;

    bool showMenuBarUtility() const;
    void setShowMenuBarUtility(bool on);
    bool playSounds() const;
    void setPlaySounds(bool on);
    bool nudgesEnabled() const;
    void setNudgesEnabled(bool on);
    bool showsFuzzle() const;
    void setShowsFuzzle(bool on);
    FuzzleStyle fuzzleStyle() const;
    void setFuzzleStyle(FuzzleStyle style);
    FuzzleSize fuzzleSize() const;
    void setFuzzleSize(FuzzleSize size);
    QString nudgeDetail() const;
    qreal fuzzlePickerOpacity() const { return showsFuzzle() ? 1.0 : 0.4; }

    QString developerChoice() const;
    // A text naming no choice changes nothing.
    void setDeveloperChoice(const QString& choice);
    QString aiChoice() const;
    void setAIChoice(const QString& choice);
    QString developerDetail() const;
    QString aiDetail() const;

    qint64 performanceCacheBytes() const;
    QString rememberedSize() const;
    QString rememberedDetail() const;
    bool isWorking() const;
    bool clearEnabled() const;
    QString message() const;
    bool confirmsClear() const { return confirmsClear_; }
    QString clearConfirmationTitle() const;

    // Each time the view appears: tidies the scratch folder and applies the cache mode, then
    // measures. While a tool uses the cache both wait for a later appearance; it only measures.
    Q_INVOKABLE void appeared();
    // Probes Full Disk Access again; also done whenever the application becomes active.
    Q_INVOKABLE void probeFullDiskAccess();
    Q_INVOKABLE void openFullDiskAccessSettings();
    Q_INVOKABLE void relaunch();
    // "Clear" asks first; the answer clears, or leaves everything as it was.
    Q_INVOKABLE void requestClear();
    Q_INVOKABLE void confirmClear();
    Q_INVOKABLE void cancelClear();

Q_SIGNALS:
    void environmentChanged();
    void fullDiskAccessChanged();
    void storedSettingsChanged();
    void sidebarChanged();
    void rememberedChanged();
    void confirmsClearChanged();

private:
    UserDefaults* defaults() const;
    OptionalTools* optionalTools() const;
    bool storedBool(const QString& key) const;
    void storeBool(const QString& key, bool on);
    void storedValueChanged(const QString& key);
    QString optionalToolDetail(AppRoute route, OptionalTools::Choice choice) const;
    void setConfirmsClear(bool on);

    QPointer<SettingsEnvironment> environment_;
    std::unique_ptr<LumenfoldStorageSettingsModel> storage_;
    bool hasFullDiskAccess_ = false;
    // Set once Open System Settings was pressed where it can open nothing.
    bool saysSettingsCannotOpen_ = false;
    // The sound plays on a change to on, never for the value first read.
    bool playSoundsShown_ = true;
    bool confirmsClear_ = false;
};

} // namespace corvane
