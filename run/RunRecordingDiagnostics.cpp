#include "config/StationSettings.h"
#include "results/RunRecordWriters.h"
#include "run/RunRecording.h"
#include "unit/Unit.h"

#include <QVariant>
#include <QVector>

namespace run {

void RunRecording::askUnitDiagnostics()
{
    // Diagnostics are recorded against the group: none without one.
    const qint32 group = m_keys.groupId;
    if (group == 0 || !m_settings.diagnostics.enabled)
        return;
    for (UnitIndex unit : UnitIndex::all()) {
        // A run that ended while the last answer was awaited asks no more.
        if (m_keys.groupId != group)
            return;
        unit::Unit* link = unitAt(unit);
        if (link && link->connected())
            link->txMasterDiagnosticsPollingMode(m_settings.diagnostics.delay);
    }
}

void RunRecording::recordUnitDiagnostics(UnitIndex unit, qint32 groupID, const QStringList& diagnostics, bool newModel)
{
    QVector<QVariant> values;
    for (const QString& value : diagnostics)
        values << value;
    const QString unitName = QStringLiteral("Unit #") + QString::number(unit.number());
    if (values.size() != 10) {
        log(QStringLiteral("* Unable to record the diagnostics of ") + unitName
            + QStringLiteral(": the unit is not connected"));
        return;
    }
    write(QStringLiteral("the diagnostics of ") + unitName, [&] {
        results::recordUnitDiagnostics(m_database, static_cast<qint16>(unit.number()), groupID, values, newModel);
    });
}

} // namespace run
