/*
 * Splits a batch into records at "^" and each record into fields at "|", testing the shape before
 * anything is filled in. A batch is read whole or not at all: the first record refused ends the
 * reading and is named in problem, counted from 1.
 */
#include "service/requestRecord.h"

namespace mailora {

std::optional<RequestRecord> readRequestRecord(const QString& record) {
    const QStringList f = record.split(QLatin1Char('|'));
    if (f.size() != 9) return std::nullopt;
    bool numeric = false;
    // Only the verdict is used; the row stays text, so its leading zeros survive.
    f[0].toUInt(&numeric);
    if (!numeric) return std::nullopt;
    RequestRecord r;
    // split keeps empty parts, so a record ending in "|" still has its ninth field, empty.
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
    // split returns at least one part, even for an empty batch, so there is always one to remove.
    records.removeLast();  // the text after the last "^"
    return records;
}

std::optional<std::vector<RequestRecord>> readRequestBatch(const QString& batch, int count,
                                                           QString& problem) {
    // Must precede the split, which drops trailing text silently. An empty batch passes and agrees
    // with a count of 0.
    if (!batch.isEmpty() && !batch.endsWith(QLatin1Char('^'))) {
        problem = QStringLiteral("every record of the batch ends in ^");
        return std::nullopt;
    }
    const QStringList records = requestRecordTexts(batch);
    if (records.size() != count) {
        problem = QStringLiteral("the count is %1 but the batch holds %2 records")
                      .arg(count)
                      .arg(records.size());
        return std::nullopt;
    }
    std::vector<RequestRecord> parsed;
    for (qsizetype i = 0; i < records.size(); ++i) {
        std::optional<RequestRecord> record = readRequestRecord(records[i]);
        if (!record) {
            problem = QStringLiteral("record %1 is not row|…|… with nine fields").arg(i + 1);
            return std::nullopt;
        }
        parsed.push_back(std::move(*record));
    }
    return parsed;
}

}  // namespace mailora
