#include "batch/layoutDetection.h"

#include <algorithm>
#include <map>

#include "base/encoding.h"
#include "batch/layoutHeadings.h"
#include "engine/inputText.h"

namespace mailora {

namespace {

constexpr TextView sourceSheet = u"원본";

std::string headingList(LayoutRole role) {
    std::string out;
    const auto names = headingsOfRole(role);
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += utf16ToUtf8(names[i]);
    }
    return out;
}

Text trimmed(const Text& text) {
    const auto blank = [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // For text of blanks alone, begin stops at the end and this at the start, so the comparison
    // below yields an empty text instead of a reversed range.
    auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return begin < end ? Text(begin, end) : Text();
}

bool namesAddress(const std::vector<SheetHeading>& headings) {
    return std::any_of(headings.begin(), headings.end(), [](const SheetHeading& h) {
        return roleOfHeading(h.text) == LayoutRole::address;
    });
}

bool namesAnyRole(const std::vector<SheetHeading>& headings) {
    return std::any_of(headings.begin(), headings.end(),
                       [](const SheetHeading& h) { return roleOfHeading(h.text).has_value(); });
}

const SheetHeading* headingOf(const std::vector<SheetHeading>& headings, ColumnCode column) {
    for (const SheetHeading& h : headings)
        if (h.column == column) return &h;
    return nullptr;
}

// Of two address columns, the one searched and the road-name one beside it, in that order: a
// lot-number address, or a plain one (주소, as a list the road-name addresses were written
// beside reads), with a road-name address; nullopt for any other pair.
std::optional<std::pair<ColumnCode, ColumnCode>> searchedAndRoad(
    const std::vector<SheetHeading>& headings, const std::vector<ColumnCode>& columns) {
    if (columns.size() != 2) return std::nullopt;
    const AddressScheme first = addressSchemeOfHeading(headingOf(headings, columns[0])->text);
    const AddressScheme second = addressSchemeOfHeading(headingOf(headings, columns[1])->text);
    if (first != AddressScheme::road && second == AddressScheme::road)
        return std::pair{columns[0], columns[1]};
    if (first == AddressScheme::road && second != AddressScheme::road)
        return std::pair{columns[1], columns[0]};
    return std::nullopt;
}

struct HeadingRow {
    int row = 1;
    std::vector<SheetHeading> headings;
};

// The last column of the bound sheet in use: cells past it are empty, and are not read.
ColumnCode lastUsedColumn(SheetHost& host) {
    return firstSheetColumn + std::clamp(host.usedColumnCount(), 1, maxSheetColumns) - 1;
}

// One row of the bound sheet as headings, from A to the column given.
std::vector<SheetHeading> readRow(SheetHost& host, int row, ColumnCode last) {
    std::vector<SheetHeading> headings;
    const std::vector<Text> values = host.rowValues(row, last);
    for (size_t i = 0; i < values.size(); ++i) {
        Text text = trimmed(composedHangul(values[i]));
        if (!text.empty())
            headings.push_back({firstSheetColumn + static_cast<ColumnCode>(i), std::move(text)});
    }
    return headings;
}

int rolesNamed(const std::vector<SheetHeading>& headings) {
    std::vector<LayoutRole> roles;
    for (const SheetHeading& h : headings)
        if (const auto role = roleOfHeading(h.text);
            role && std::find(roles.begin(), roles.end(), *role) == roles.end())
            roles.push_back(*role);
    return static_cast<int>(roles.size());
}

// How many of the rows read below the heading row r, up to the next heading row, hold an
// address under one of its address headings.
int dataRowsUnder(const std::vector<HeadingRow>& rows, const HeadingRow& r) {
    std::vector<ColumnCode> addressColumns;
    for (const SheetHeading& h : r.headings)
        if (roleOfHeading(h.text) == LayoutRole::address) addressColumns.push_back(h.column);
    int count = 0;
    for (size_t i = static_cast<size_t>(r.row); i < rows.size(); ++i) {
        if (isHeadingRow(rows[i].headings)) break;
        count += std::any_of(
            rows[i].headings.begin(), rows[i].headings.end(), [&](const SheetHeading& h) {
                return std::find(addressColumns.begin(), addressColumns.end(), h.column) !=
                       addressColumns.end();
            });
    }
    return count;
}

// The bound sheet's heading row: the one given; else, of its first rows that name an address and
// another role and have an address under them, the one naming the most roles (a sender's block
// above the list names fewer than the list's own headings), then the one with the most such rows
// under it, then the first; a heading row with nothing under it when none has; else (with
// choices) the first row that names any role; else row 1.
HeadingRow findHeadingRow(SheetHost& host, const std::vector<ColumnChoice>& choices,
                          std::optional<int> given) {
    if (given) return {*given, readHeadings(host, *given)};
    const int used = std::max(host.usedRowCount(), 1);
    const ColumnCode last = lastUsedColumn(host);
    // One row past the ones searched, for the data under the last of them.
    std::vector<HeadingRow> read;
    for (int row = 1; row <= std::min(headingRowsSearched + 1, used); ++row)
        read.push_back({row, readRow(host, row, last)});
    const HeadingRow* best = nullptr;
    const HeadingRow* firstHeadingRow = nullptr;
    std::pair<int, int> bestRank{0, 0};  // roles named, rows of data under it
    for (const HeadingRow& r : read) {
        if (r.row > headingRowsSearched || !isHeadingRow(r.headings)) continue;
        if (!firstHeadingRow) firstHeadingRow = &r;
        const std::pair<int, int> rank{rolesNamed(r.headings), dataRowsUnder(read, r)};
        if (rank.second > 0 && rank > bestRank) {
            best = &r;
            bestRank = rank;
        }
    }
    if (best) return *best;
    if (firstHeadingRow) return *firstHeadingRow;
    if (!choices.empty())
        for (const HeadingRow& r : read)
            if (r.row <= headingRowsSearched && namesAnyRole(r.headings)) return r;
    return read.front();
}

}  // namespace

bool isHeadingRow(const std::vector<SheetHeading>& headings) {
    // A lot-number and a road-name address heading set the same flag, so the two do not make a
    // heading row by themselves.
    bool address = false;
    bool other = false;
    for (const SheetHeading& h : headings) {
        const auto role = roleOfHeading(h.text);
        if (!role) continue;
        (*role == LayoutRole::address ? address : other) = true;
    }
    return address && other;
}

bool carriesRequiredMarks(const std::vector<SheetHeading>& headings, const SheetLayout& layout) {
    for (const SheetHeading& h : headings) {
        if (h.column != layout.address && h.column != layout.postcode) continue;
        const Text text = trimSpaces(h.text);
        if (text.starts_with(u'*') || text.ends_with(u'*') || text.starts_with(u'\uff0a') ||
            text.ends_with(u'\uff0a'))
            return true;
    }
    return false;
}

LayoutDetection layoutFromHeadings(const Text& sheet, const std::vector<SheetHeading>& headings,
                                   int usedColumns, const std::vector<ColumnChoice>& choices,
                                   int headingRow) {
    LayoutDetection d;
    d.sheet = sheet;
    d.headings = headings;
    d.usedColumns = usedColumns;
    d.headingRow = headingRow;

    // Every column that names a role, per role; the user's choices replace a role's columns.
    std::map<LayoutRole, std::vector<ColumnCode>> candidates;
    for (const SheetHeading& h : headings)
        if (const auto role = roleOfHeading(h.text)) candidates[*role].push_back(h.column);
    for (const ColumnChoice& c : choices) {
        candidates[c.role] =
            c.column == noColumn ? std::vector<ColumnCode>{} : std::vector<ColumnCode>{c.column};
    }

    SheetLayout layout;
    layout.sheet = sheet;
    layout.headingRow = headingRow;
    // A lot-number or plain address and a road-name one are one address: the road-name one is
    // read where the other is empty.
    if (const auto pair = searchedAndRoad(headings, candidates[LayoutRole::address])) {
        candidates[LayoutRole::address] = {pair->first};
        layout.addressFallback = pair->second;
        layout.addressHeading = headingOf(headings, pair->first)->text;
        layout.fallbackHeading = headingOf(headings, pair->second)->text;
    }
    for (LayoutRole role : layoutRoles) {
        const auto& columns = candidates[role];
        layout.setColumn(role, columns.size() == 1 ? columns.front() : noColumn);
    }
    d.found = layout;
    d.found.diagnostics = noColumn;
    d.found.addressFallback = noColumn;

    for (LayoutRole role : layoutRoles) {
        const auto& columns = candidates[role];
        if (columns.size() < 2) continue;
        std::string which;
        for (ColumnCode c : columns) {
            for (const SheetHeading& h : headings)
                if (h.column == c)
                    which +=
                        (which.empty() ? "" : ", ") + columnName(c) + " " + utf16ToUtf8(h.text);
        }
        d.problem = "several headings name the " + std::string(roleKey(role)) + " (" + which + ")";
        return d;
    }
    // The address first: its heading is the one that tells a list's sheet.
    std::vector<LayoutRole> required{LayoutRole::address};
    for (const ColumnRole& r : columnRoles())
        if (r.required && r.role != LayoutRole::address) required.push_back(r.role);
    for (LayoutRole role : required) {
        if (layout.column(role) != noColumn) continue;
        d.problem = "no " + std::string(roleKey(role)) + " heading (" + headingList(role) + ")";
        return d;
    }
    std::map<ColumnCode, LayoutRole> owners;
    if (layout.addressFallback != noColumn)
        owners.emplace(layout.addressFallback, LayoutRole::address);
    for (LayoutRole role : layoutRoles) {
        const ColumnCode c = layout.column(role);
        if (c == noColumn) continue;
        if (c < firstSheetColumn || c > lastSheetColumn) {
            d.problem = "column " + columnName(c) + " of the " + std::string(roleKey(role)) +
                        " is outside A to " + columnName(lastSheetColumn);
            return d;
        }
        const auto [owner, fresh] = owners.emplace(c, role);
        if (!fresh) {
            d.problem = "column " + columnName(c) + " is given to both the " +
                        std::string(roleKey(owner->second)) + " and the " +
                        std::string(roleKey(role));
            return d;
        }
    }

    // Columns past the last one in use are free for what the run adds.
    int lastUsed = std::max(usedColumns, 1);
    for (const SheetHeading& h : headings) lastUsed = std::max(lastUsed, h.column - 'A' + 1);
    for (const auto& [column, role] : owners) lastUsed = std::max(lastUsed, column - 'A' + 1);
    const auto freeColumn = [&]() -> ColumnCode {
        if (lastUsed >= maxSheetColumns) return noColumn;
        return firstSheetColumn + lastUsed++;
    };
    // Every run writes a status: a list without its column, or told it has none, gets one.
    if (layout.status == noColumn) {
        layout.status = freeColumn();
        if (layout.status == noColumn) {
            d.problem =
                "no column is left after " + columnName(lastSheetColumn) + " for the status";
            d.noColumnLeft = true;
            return d;
        }
        layout.statusAdded = true;
    }
    // The template writes the diagnostics over its memo column; a list without one gets them
    // beside its columns rather than over the user's data.
    layout.diagnostics = layout.memo != noColumn ? layout.memo : freeColumn();
    layout.uploadForm = carriesRequiredMarks(headings, layout);
    d.layout = layout;
    d.found = layout;
    return d;
}

std::vector<SheetHeading> readHeadings(SheetHost& host, int row) {
    return readRow(host, row, lastUsedColumn(host));
}

// The first row below the rows searched, up to a hundred, that reads as a heading row; 0 for
// none. Only for the advice: rows that far down are data as often as headings.
int laterHeadingRow(SheetHost& host) {
    const int last = std::min(host.usedRowCount(), 100);
    const ColumnCode lastRead = lastUsedColumn(host);
    for (int row = headingRowsSearched + 1; row <= last; ++row)
        if (isHeadingRow(readRow(host, row, lastRead))) return row;
    return 0;
}

LayoutDetection detectLayout(SheetHost& host, const std::optional<Text>& sheet,
                             const std::vector<ColumnChoice>& choices,
                             std::optional<int> headingRow) {
    const auto fromRow = [&](const Text& name, const HeadingRow& r) {
        LayoutDetection d =
            layoutFromHeadings(name, r.headings, host.usedColumnCount(), choices, r.row);
        if (!d.layout && !headingRow && !isHeadingRow(r.headings))
            d.laterHeadingRow = laterHeadingRow(host);
        return d;
    };
    const auto read = [&](const Text& name) {
        return fromRow(name, findHeadingRow(host, choices, headingRow));
    };
    if (sheet) {
        if (!host.bindWorksheet(*sheet)) {
            LayoutDetection d;
            d.problem = "the workbook has no sheet \"" + utf16ToUtf8(*sheet) + "\"";
            return d;
        }
        return read(*sheet);
    }
    // A hidden sheet (a kept original, a lookup table) is read only when named.
    const std::vector<Text> names = host.worksheetNames();
    if (std::find(names.begin(), names.end(), sourceSheet) != names.end() &&
        host.bindWorksheet(Text(sourceSheet)) && !host.worksheetHidden())
        return read(Text(sourceSheet));
    std::optional<LayoutDetection> first;
    bool hiddenOnly = false;
    for (const Text& name : names) {
        if (!host.bindWorksheet(name)) continue;
        if (host.worksheetHidden()) {
            hiddenOnly = true;
            continue;
        }
        const HeadingRow r = findHeadingRow(host, choices, headingRow);
        if (namesAddress(r.headings)) return fromRow(name, r);
        if (!first) first = fromRow(name, r);
    }
    if (!first) {
        LayoutDetection d;
        d.problem = hiddenOnly ? "every sheet of the workbook is hidden, and a hidden sheet is "
                                 "read only when named"
                               : "the workbook has no worksheet";
        return d;
    }
    // No sheet names an address: the first sheet is the one to ask about, or the one the user's
    // choices complete.
    host.bindWorksheet(first->sheet);
    if (!first->layout && choices.empty())
        first->problem =
            "no sheet has an address heading (" + headingList(LayoutRole::address) + ")";
    return *first;
}

std::string headingsLine(const LayoutDetection& detection) {
    std::string line = "headings in row " + std::to_string(detection.headingRow) + ":";
    for (const SheetHeading& h : detection.headings) {
        line.append(1, ' ').append(columnName(h.column)).append(1, ' ');
        line.append(utf16ToUtf8(h.text)).append(1, ',');
    }
    if (line.back() == ',') line.pop_back();
    if (detection.headings.empty()) line += " none";
    return line;
}

}  // namespace mailora
