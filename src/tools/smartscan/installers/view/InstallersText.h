#pragma once

#include "tools/smartscan/installers/InstallersViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The Installers page's texts and phase for QML. Pure functions of their arguments, so
// bindings that call them follow their inputs.
class InstallersText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit InstallersText(QObject* parent = nullptr);

    // The state's case name: "idle", "scanning", "ready", "cleaning" or "completed".
    Q_INVOKABLE QString stateName(corvane::InstallersViewModel::State state) const;
    // The screen's phase: the state's name, with ready and cleaning one phase.
    Q_INVOKABLE QString phase(corvane::InstallersViewModel::State state) const;
    Q_INVOKABLE QString foundCaption(int count) const;
    // Undefined without a note.
    Q_INVOKABLE QVariant foundNote(double selectedBytes) const;
    // The action bar's selection, styled: the size, then the count, in bold.
    Q_INVOKABLE QString selection(int selectedCount, double selectedBytes) const;
    Q_INVOKABLE QString removeButtonTitle(int selectedCount, double selectedBytes) const;
    Q_INVOKABLE QString doneSentence(int count, bool permanently, int leftInTrash, int goneCount = 0) const;
    Q_INVOKABLE QString removedLabel(double bytes) const;
};

} // namespace corvane
