/*
 * Turns the text of a service reply into typed records. readReply cuts the body at each "^" and
 * passes every piece to readReplyRecord, which gets the row from wholeRowNumber and has the
 * postcode judged by isReplyPostcode. A malformed piece raises no failure but still counts, so a
 * caller can tell unreadable records from a plain message.
 */
#include "service/replyRecord.h"

namespace mailora {

int wholeRowNumber(TextView field) {
    constexpr TextView blanks = u" \t\r\n";
    const size_t first = field.find_first_not_of(blanks);
    if (first == TextView::npos) return 0;
    const TextView digits = field.substr(first, field.find_last_not_of(blanks) - first + 1);
    // Seven digits keep row at 9999999 or less, so the sum below cannot overflow int. Leading
    // zeros count too: "00000012" gives 0.
    if (digits.size() > 7) return 0;
    int row = 0;
    for (char16_t c : digits) {
        if (!isDigit(c)) return 0;
        row = row * 10 + (c - u'0');
    }
    return row;
}

ServiceReply readReply(TextView body) {
    ServiceReply reply;
    size_t start = 0;
    for (size_t end = body.find(u'^'); end != TextView::npos; end = body.find(u'^', start)) {
        ++reply.recordCount;
        if (std::optional<ReplyRecord> record = readReplyRecord(body.substr(start, end - start)))
            reply.records.push_back(std::move(*record));
        // Two marks in a row enclose an empty piece, which is counted: "3|N^^" counts 2 and keeps
        // 1.
        start = end + 1;
    }
    if (reply.recordCount == 0) reply.text = Text(body);
    return reply;
}

bool isReplyPostcode(TextView field) {
    // Does not check bounds itself; each case passes a range within its size.
    auto digits = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (!isDigit(field[i])) return false;
        return true;
    };
    switch (field.size()) {
        case 1:
            return field == u"N";
        case 5:
        case 6:
            return digits(0, field.size());
        case 7:
            return digits(0, 3) && field[3] == u'-' && digits(4, 3);
        default:
            return false;
    }
}

std::optional<ReplyRecord> readReplyRecord(TextView record) {
    const size_t bar = record.find(u'|');
    if (bar == TextView::npos) return std::nullopt;
    const int row = wholeRowNumber(record.substr(0, bar));
    if (row == 0) return std::nullopt;
    TextView postcode = record.substr(bar + 1);
    // Without a second "|", find gives npos and substr keeps the whole rest.
    postcode = postcode.substr(0, postcode.find(u'|'));
    constexpr TextView blanks = u" \t\r\n";
    const size_t first = postcode.find_first_not_of(blanks);
    postcode = first == TextView::npos
                   ? TextView()
                   : postcode.substr(first, postcode.find_last_not_of(blanks) - first + 1);
    if (!isReplyPostcode(postcode)) return std::nullopt;
    return ReplyRecord{row, Text(postcode)};
}

}  // namespace mailora
