#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QVariant;

namespace corvane {

// The phase a page shows for a state value: the name of an enumeration value (its key),
// else the value's text; then folded by the first alias group that holds it into that
// group's first name, so states that should keep the same page share one phase.
QString phaseName(const QVariant& state, const QList<QStringList>& aliases = {});

} // namespace corvane
