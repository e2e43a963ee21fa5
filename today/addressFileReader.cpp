/*
 * Turns a '|'-separated postcode file into typed rows, one at a time. The constructor uses the
 * first line that is not blank to settle the file's kind, its field count and, for buildings, the
 * column positions; next() then pulls lines through nextFields() until one makes a full row. A bad
 * postcode stops the whole file with a Refusal, while other bad lines are tallied by skip() and
 * judged only when the input runs out, so a caller has to read on to the false result before
 * relying on the rows. Fields and row strings are views into line_ and end with the following
 * call.
 */
#include "today/addressFileReader.h"

#include <algorithm>
#include <array>

#include "today/refusal.h"

namespace mailora::today {

// A const at namespace scope is normally private to its source file; the extern declaration in the
// included header is what lets other files link to this one.
const char* const sixDigitRefusal =
    "6자리 우편번호 자료는 이미 들어 있습니다 (2015년 우편번호부). 이 파일은 2015년 8월 이전의 "
    "6자리 자료라 가져오지 않습니다: 우편번호 DB 다운로드에서 받은 5자리 자료를 가져오십시오.";

namespace {

// Apart from a building file with a heading, the count alone decides the kind, so the three values
// have to stay different.
constexpr std::size_t buildingFields = 26, roadRangeFields = 15, lotRangeFields = 14;

// The building columns the store keeps, by their heading names; the order is that of the 2023
// layout's heading, used when a file has no heading.
enum Column {
    cCode,
    cProvince,
    cDistrict,
    cTownship,
    cRoad,
    cUnder,
    cMain,
    cSub,
    cBulk,
    cName,
    cDong,
    cVillage,
    cAdmin,
    cMountain,
    cLotMain,
    cLotSub,
    columnCount
};
// Indexed by Column, as is layoutColumns below: a change to the enum's order has to be made in
// both arrays too.
constexpr std::array<const char*, columnCount> columnNames = {
    "우편번호",     "시도",         "시군구",       "읍면",           "도로명",   "지하여부",
    "건물번호본번", "건물번호부번", "다량배달처명", "시군구용건물명", "법정동명", "리명",
    "행정동명",     "산여부",       "지번본번",     "지번부번"};
// Zero-based field positions: entry cRoad is 8, so the road name is the ninth field of a line.
constexpr std::array<int, columnCount> layoutColumns = {0,  1,  3,  5,  8,  10, 11, 12,
                                                        14, 15, 17, 18, 19, 20, 21, 23};

// The empty test is needed because all_of is true for an empty range, which would make a blank
// field a number.
bool allDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes both "123456" and "123-456"; the size is tested first so that s[3] and the substr calls
// stay in range.
bool sixDigitCode(std::string_view s) {
    return (s.size() == 6 && allDigits(s)) ||
           (s.size() == 7 && s[3] == '-' && allDigits(s.substr(0, 3)) && allDigits(s.substr(4)));
}

// 12,345.
std::string grouped(long n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: for 12345 that is at i = 2,
        // with three to go, giving "12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

// Empty fields are kept, so "a||b" gives three, and an empty line still gives one; fields_[0]
// therefore exists after each call.
void splitFields(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            out.push_back(line.substr(start));
            return;
        }
        out.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

// lines_ is built from the member file_, not the parameter, which relies on file_ being declared
// before lines_ in the class.
AddressFileReader::AddressFileReader(const InputFile& file) : file_(file), lines_(file_) {
    const std::string name = file_.displayName();
    do {
        if (!lines_.next(line_)) throw refusalAt(name, 0, "내용이 없는 파일입니다");
    } while (trimmed(line_).empty());
    splitFields(line_, fields_);
    fieldCount_ = fields_.size();
    const std::string_view first = trimmed(fields_[0]);
    // The dashed form "123-456" is not all digits, so without the second test a 6-digit data line
    // would pass for a heading.
    const bool heading = !allDigits(first) && !sixDigitCode(first);

    if (heading) {
        auto find = [&](std::string_view n) {
            for (std::size_t i = 0; i < fields_.size(); ++i)
                if (trimmed(fields_[i]) == n) return static_cast<int>(i);
            return -1;
        };
        // Looked for ahead of the kinds below, so that this issue gets its own message and not a
        // general one.
        if (find("우편일련번호") >= 0) throw refusalAt(name, 1, sixDigitRefusal);
        if (find("건물관리번호") >= 0 || find("시군구용건물명") >= 0) {
            kind_ = FileKind::buildings;
            for (const char* wanted : columnNames) {
                const int at = find(wanted);
                if (at < 0)
                    throw refusalAt(
                        name, 1,
                        std::string("건물 자료의 제목 줄에 '") + wanted + "' 항목이 없습니다");
                // Pushed in the order of columnNames, so columns_[cRoad] is the road's position in
                // this file, wherever the heading puts it.
                columns_.push_back(at);
            }
            return;
        }
        if (fieldCount_ == roadRangeFields)
            kind_ = FileKind::roadRanges;
        else if (fieldCount_ == lotRangeFields)
            kind_ = FileKind::lotRanges;
        else
            throw refusalAt(name, 1, "우편번호 DB의 주소 파일이 아닙니다");
        return;
    }
    if (sixDigitCode(first)) throw refusalAt(name, 1, sixDigitRefusal);
    // line_ and fields_ already hold a data line; the flag makes nextFields() hand it out before
    // reading on, or the first row would be lost.
    pending_ = true;
    if (fieldCount_ == buildingFields) {
        kind_ = FileKind::buildings;
        columns_.assign(layoutColumns.begin(), layoutColumns.end());
    } else if (fieldCount_ == roadRangeFields) {
        kind_ = FileKind::roadRanges;
    } else if (fieldCount_ == lotRangeFields) {
        kind_ = FileKind::lotRanges;
    } else {
        throw refusalAt(name, 1, "우편번호 DB의 주소 파일이 아닙니다");
    }
}

void AddressFileReader::skip(const char* why) {
    ++skipped_;
    ++skips_[why];
}

// Leaves in fields_ the next line with exactly fieldCount_ fields, which is what lets the callers
// index columns without a check. Blank lines are passed over and count neither as rows nor as
// skips.
bool AddressFileReader::nextFields() {
    for (;;) {
        if (pending_) {
            pending_ = false;
        } else {
            if (!lines_.next(line_)) {
                // The total is accepted rows plus skipped lines: 1 skipped among 1,000 gives 1000
                // > 1000 and passes, 1 among 999 refuses the file.
                if (skipped_ * 1000 > rows_ + skipped_) {
                    std::string reasons;
                    for (const auto& [why, n] : skips_)
                        reasons += (reasons.empty() ? "" : ", ") + why + " " + grouped(n);
                    throw refusalAt(file_.displayName(), 0,
                                    "건너뛴 줄이 너무 많습니다 (" + grouped(skipped_) +
                                        "줄, 1,000줄에 1줄 넘게: " + reasons + ")");
                }
                return false;
            }
            if (trimmed(line_).empty()) continue;
            splitFields(line_, fields_);
        }
        if (fields_.size() != fieldCount_) {
            skip("항목 수가 맞지 않는 줄");
            continue;
        }
        return true;
    }
}

// Gives the code as a number, so "06234" becomes 6234 and its leading zero has to be put back for
// display. Anything but five digits throws, as a wrong code is not a skippable fault.
int AddressFileReader::codeAt(std::size_t column) {
    const std::string_view code = trimmed(fields_[column]);
    if (code.size() != 5 || !allDigits(code)) {
        if (sixDigitCode(code)) throw refusalAt(file_.displayName(), lineNumber(), sixDigitRefusal);
        throw refusalAt(file_.displayName(), lineNumber(),
                        "우편번호가 5자리 숫자가 아닙니다 ('" + std::string(code) + "')");
    }
    int value = 0;
    for (char c : code) value = value * 10 + (c - '0');
    return value;
}

// An empty field is a plain 0 without a fault. The six-character limit counts leading zeros and
// keeps the sum within int; a faulty field also returns 0, so the caller has to look at fault
// before using the value.
int AddressFileReader::numberAt(std::size_t column, NumberFault& fault) const {
    const std::string_view text = trimmed(fields_[column]);
    if (text.empty()) return 0;
    if (!allDigits(text) || text.size() > 6) {
        if (fault == NumberFault::none)
            fault = allDigits(text) ? NumberFault::tooLong : NumberFault::notDigits;
        return 0;
    }
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// Only for a file whose kind() is buildings, since columns_ is empty for the others. The code is
// read before the skip tests, so a bad one refuses the file even on a line that would have been
// skipped.
bool AddressFileReader::next(BuildingRow& row) {
    while (nextFields()) {
        auto at = [&](Column c) { return trimmed(fields_[static_cast<std::size_t>(columns_[c])]); };
        row.code = codeAt(static_cast<std::size_t>(columns_[cCode]));
        NumberFault fault = NumberFault::none;
        row.main = numberAt(static_cast<std::size_t>(columns_[cMain]), fault);
        row.sub = numberAt(static_cast<std::size_t>(columns_[cSub]), fault);
        row.lotMain = numberAt(static_cast<std::size_t>(columns_[cLotMain]), fault);
        row.lotSub = numberAt(static_cast<std::size_t>(columns_[cLotSub]), fault);
        if (fault != NumberFault::none) {
            skip(fault == NumberFault::tooLong ? "건물번호나 지번이 6자리를 넘는 줄"
                                               : "건물번호나 지번이 숫자가 아닌 줄");
            continue;
        }
        // A blank building number was read as 0, so this test catches both a missing number and a
        // written zero.
        if (row.main == 0 || at(cRoad).empty()) {
            skip("도로명이나 건물번호가 없는 줄");
            continue;
        }
        row.province = at(cProvince);
        row.district = at(cDistrict);
        row.township = at(cTownship);
        row.road = at(cRoad);
        row.underground = at(cUnder) == "1";
        row.bulkName = at(cBulk);
        row.buildingName = at(cName);
        row.dong = at(cDong);
        row.village = at(cVillage);
        row.adminDong = at(cAdmin);
        row.mountain = at(cMountain) == "1";
        ++rows_;
        return true;
    }
    return false;
}

// Both range layouts keep these numbers in the same columns, so one template serves them. A
// written 0-0 end counts as empty too: start 12-3 then gives 12-3 to 12-3. An unreadable end also
// reads as 0, but the returned fault makes the caller drop the row.
template <typename Range>
AddressFileReader::NumberFault AddressFileReader::readNumbers(Range& row) const {
    NumberFault fault = NumberFault::none;
    row.startMain = numberAt(10, fault);
    row.startSub = numberAt(11, fault);
    row.endMain = numberAt(12, fault);
    row.endSub = numberAt(13, fault);
    if (row.endMain == 0 && row.endSub == 0) {
        row.endMain = row.startMain;
        row.endSub = row.startSub;
    }
    return fault;
}

bool AddressFileReader::next(RoadRangeRow& row) {
    while (nextFields()) {
        auto at = [&](std::size_t i) { return trimmed(fields_[i]); };
        row.code = codeAt(0);
        NumberFault fault = readNumbers(row);
        // Shares the fault of the range numbers, so an earlier one is kept; an empty field reads
        // as kind 0.
        row.kind = numberAt(14, fault);
        if (fault != NumberFault::none) {
            skip(fault == NumberFault::tooLong ? "건물번호 범위가 6자리를 넘는 줄"
                                               : "건물번호 범위가 숫자가 아닌 줄");
            continue;
        }
        // No lower bound is needed, as numberAt() takes digits only and cannot return a negative
        // value.
        if (row.kind > 3) {
            skip("범위종류가 0~3이 아닌 줄");
            continue;
        }
        if (at(7).empty()) {
            skip("도로명이 없는 줄");
            continue;
        }
        row.province = at(1);
        row.district = at(3);
        row.township = at(5);
        row.road = at(7);
        row.underground = at(9) == "1";
        ++rows_;
        return true;
    }
    return false;
}

bool AddressFileReader::next(LotRangeRow& row) {
    while (nextFields()) {
        auto at = [&](std::size_t i) { return trimmed(fields_[i]); };
        row.code = codeAt(0);
        const NumberFault fault = readNumbers(row);
        if (fault != NumberFault::none) {
            skip(fault == NumberFault::tooLong ? "지번 범위가 6자리를 넘는 줄"
                                               : "지번 범위가 숫자가 아닌 줄");
            continue;
        }
        if (at(5).empty()) {
            skip("법정동명이 없는 줄");
            continue;
        }
        row.province = at(1);
        row.district = at(3);
        row.town = at(5);
        row.village = at(7);
        row.mountain = at(8) == "1";
        row.adminDong = at(9);
        ++rows_;
        return true;
    }
    return false;
}

}  // namespace mailora::today
