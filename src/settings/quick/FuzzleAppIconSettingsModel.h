#pragma once

#include "StoredSettingsModel.h"
#include "ui/Fuzzle.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// What the mascot icon's settings show and store: whether the mascot is the app icon, the
// stored look (tinted when none is stored or the text names none) and the mascot's style for
// the previews. It only writes settings; whoever watches them applies the icon.
class FuzzleAppIconSettingsModel : public StoredSettingsModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool matchFuzzle READ matchFuzzle WRITE setMatchFuzzle NOTIFY matchFuzzleChanged)
    // The stored look's text ("halo").
    Q_PROPERTY(QString look READ look NOTIFY lookChanged)
    Q_PROPERTY(corvane::FuzzleLook::Style fuzzle READ fuzzle NOTIFY fuzzleChanged)
    // Every look's stored text, in the order the tiles show them.
    Q_PROPERTY(QStringList looks READ looks CONSTANT)

public:
    explicit FuzzleAppIconSettingsModel(QObject* parent = nullptr);

    bool matchFuzzle() const;
    // Without defaults nothing is stored.
    void setMatchFuzzle(bool on);
    QString look() const;
    FuzzleStyle fuzzle() const;
    QStringList looks() const;

    // "Two-tone" for "twoTone"; empty for a text that names no look.
    Q_INVOKABLE QString title(const QString& look) const;
    // Stores the look, and nothing else; a text that names no look is not stored.
    Q_INVOKABLE void selectLook(const QString& look);

Q_SIGNALS:
    void matchFuzzleChanged();
    void lookChanged();
    void fuzzleChanged();

private:
    void storedSettingChanged(const QString& key) override;
};

} // namespace corvane
