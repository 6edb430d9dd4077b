#pragma once

#include "StoredSettingsModel.h"
#include "ui/Fuzzle.h"

#include <QtQml/qqmlregistration.h>

namespace corvane {

// The mascot's stored style ("sidebar.fuzzleStyle") for a view that only shows it; coral while
// nothing usable is stored.
class StoredFuzzleStyle : public StoredSettingsModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(corvane::FuzzleLook::Style value READ value NOTIFY valueChanged)

public:
    explicit StoredFuzzleStyle(QObject* parent = nullptr);

    FuzzleStyle value() const { return value_; }

Q_SIGNALS:
    void valueChanged();

protected:
    void storedSettingChanged(const QString& key) override;

private:
    FuzzleStyle value_ = FuzzleStyle::Coral;
};

} // namespace corvane
