/*
 * Converts address requests to record text and back. Writing passes each request through sentForm,
 * which cleans the fields, then joins nine of them with "|". Reading takes them by position, so
 * the order in writeRequestRecord and readRequestRecord must change together. The way back is not
 * exact: replaced or dropped characters stay lost, and the underground flag has no field.
 */
#include "service/requestRecord.h"

#include <climits>

namespace mailora {
namespace {

Text sentField(const Text& field) {
    Text value;
    value.reserve(field.size());
    for (char16_t c : field) {
        if (c == u'^') continue;
        // A blank keeps the words on both sides apart, where a dropped "^" joins them: "a|b^c"
        // becomes "a bc".
        value += c == u'|' || c == u'\r' || c == u'\n' ? u' ' : c;
    }
    return value;
}

QString qt(const Text& text) {
    return QString::fromStdU16String(text);
}

}  // namespace

AddressRequest sentForm(const AddressRequest& r) {
    // The record has no field for 지하: an underground building's number would name the building
    // above ground, so the service is asked for the road alone.
    const bool numbered = !r.underground;
    // A road request loses its completeness code here because readRequestRecord tells the kind by
    // the last field alone; a leftover code would make it read back as a lot request.
    return {
        .kind = r.kind,
        .row = r.row,
        .province = sentField(r.province),
        .district = sentField(r.district),
        .town = sentField(r.town),
        .villageOrRoad = sentField(r.villageOrRoad),
        .mainNumber = numbered ? sentField(r.mainNumber) : Text(),
        .subNumber = numbered ? sentField(r.subNumber) : Text(),
        .building = sentField(r.building),
        .completeness = r.kind == AddressRequest::Kind::road ? Text() : sentField(r.completeness)};
}

QString writeRequestRecord(const AddressRequest& request) {
    const AddressRequest r = sentForm(request);
    return QStringList{QString::number(r.row), qt(r.province),   qt(r.district),  qt(r.town),
                       qt(r.villageOrRoad),    qt(r.mainNumber), qt(r.subNumber), qt(r.building),
                       qt(r.completeness)}
        .join(QLatin1Char('|'));
}

QString writeRequestBatch(const std::vector<AddressRequest>& requests) {
    QString batch;
    for (const AddressRequest& r : requests) batch += writeRequestRecord(r) + QLatin1Char('^');
    return batch;
}

std::optional<ReadRequest> readRequestRecord(const QString& record) {
    const QStringList f = record.split(QLatin1Char('|'));
    // split keeps empty parts, so a road record's closing "|" still yields its ninth field.
    if (f.size() != 9) return std::nullopt;
    bool numeric = false;
    const uint row = f[0].toUInt(&numeric);
    if (!numeric) return std::nullopt;
    ReadRequest read;
    read.rowField = f[0];
    AddressRequest& r = read.request;
    r.kind = f[8].isEmpty() ? AddressRequest::Kind::road : AddressRequest::Kind::lot;
    // A row above INT_MAX is accepted but becomes 0: "3000000000" fits uint, not int. rowField
    // still holds the digits as written.
    r.row = row > INT_MAX ? 0 : static_cast<int>(row);
    r.province = f[1].toStdU16String();
    r.district = f[2].toStdU16String();
    r.town = f[3].toStdU16String();
    r.villageOrRoad = f[4].toStdU16String();
    r.mainNumber = f[5].toStdU16String();
    r.subNumber = f[6].toStdU16String();
    r.building = f[7].toStdU16String();
    r.completeness = f[8].toStdU16String();
    return read;
}

QStringList requestRecordTexts(const QString& batch) {
    // split gives at least one part, so removeLast has something to remove even for an empty
    // batch, which yields no records.
    QStringList records = batch.split(QLatin1Char('^'));
    records.removeLast();  // the text after the last "^"
    return records;
}

OrProblem<std::vector<ReadRequest>> readRequestBatch(const QString& batch, int count) {
    auto refused = [](const QString& why) {
        return OrProblem<std::vector<ReadRequest>>{
            .problem = Problem{FailureCode::badFileFormat, why.toStdString()}};
    };
    // Checked before splitting, since requestRecordTexts drops the tail silently: "a^b" would pass
    // as one record. An empty batch is let through and matches a count of 0.
    if (!batch.isEmpty() && !batch.endsWith(QLatin1Char('^')))
        return refused(QStringLiteral("every record of the batch ends in ^"));
    const QStringList records = requestRecordTexts(batch);
    if (records.size() != count) {
        return refused(QStringLiteral("the count is %1 but the batch holds %2 records")
                           .arg(count)
                           .arg(records.size()));
    }
    std::vector<ReadRequest> parsed;
    for (qsizetype i = 0; i < records.size(); ++i) {
        std::optional<ReadRequest> record = readRequestRecord(records[i]);
        // One bad record refuses the whole batch, so no partly read list gets out. The message
        // numbers records from 1.
        if (!record)
            return refused(QStringLiteral("record %1 is not row|…|… with nine fields").arg(i + 1));
        parsed.push_back(std::move(*record));
    }
    return {.value = std::move(parsed)};
}

}  // namespace mailora
