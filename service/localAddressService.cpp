#include "service/localAddressService.h"

#include <string>

namespace mailora {

ServiceAnswer LocalAddressService::ask(TextView, int count, TextView batch) {
    const QString text = QString::fromStdU16String(Text(batch));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('^'))) {
        return {ServiceAnswer::Kind::failed, {}, "every record of the batch ends in ^"};
    }
    const QStringList records = requestRecordTexts(text);
    if (records.size() != count) {
        return {ServiceAnswer::Kind::failed,
                {},
                "the count is " + std::to_string(count) + " but the batch holds " +
                    std::to_string(records.size()) + " records"};
    }
    QString reply;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const std::optional<RequestRecord> record = readRequestRecord(records[i]);
        if (!record) {
            return {ServiceAnswer::Kind::failed,
                    {},
                    "record " + std::to_string(i + 1) + " is not row|…|… with nine fields"};
        }
        reply += resolver_.replyFor(*record);
    }
    return {ServiceAnswer::Kind::reply, reply.toStdU16String(), {}};
}

}  // namespace mailora
