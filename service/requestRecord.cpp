#include "service/requestRecord.h"

namespace mailora {

std::optional<RequestRecord> readRequestRecord(const QString& record) {
    const QStringList f = record.split(QLatin1Char('|'));
    if (f.size() != 9) return std::nullopt;
    bool numeric = false;
    f[0].toUInt(&numeric);
    if (!numeric) return std::nullopt;
    RequestRecord r;
    r.kind = f[8].isEmpty() ? RequestRecord::Kind::road : RequestRecord::Kind::lot;
    r.row = f[0];
    r.province = f[1];
    r.district = f[2];
    r.town = f[3];
    r.villageOrRoad = f[4];
    r.mainNumber = f[5];
    r.subNumber = f[6];
    r.building = f[7];
    return r;
}

QStringList requestRecordTexts(const QString& batch) {
    QStringList records = batch.split(QLatin1Char('^'));
    records.removeLast();  // the text after the last "^"
    return records;
}

}  // namespace mailora
