/*
 * Classifies postcodes by their shape alone and keeps one line of the postcode cell's note in step
 * with the kind. Both noting functions compute the wanted note by removing that line and, for a
 * book code, adding it back at the end. They compare the result with the present note, so a
 * repeated run changes nothing.
 */
#include "batch/codeKinds.h"

namespace mailora {
namespace {

bool digits(TextView text) {
    for (char16_t c : text)
        if (!isDigit(c)) return false;
    return !text.empty();
}

// The note without our line; the user's lines stay in their order.
Text withoutSixDigitLine(const Text& note) {
    Text out;
    size_t start = 0;
    // The <= lets a last pass see the empty line after a trailing line feed; end + 1 then passes
    // the size and ends the loop.
    while (start <= note.size()) {
        size_t end = note.find(u'\n', start);
        if (end == Text::npos) end = note.size();
        const TextView line = TextView(note).substr(start, end - start);
        if (line != sixDigitNote) {
            if (!out.empty()) out += u'\n';
            out += line;
        }
        start = end + 1;
    }
    return out;
}

// The note a cell holding a code of that kind should carry, from the note it has.
Text notedFor(const Text& note, CodeKind kind) {
    const Text rest = withoutSixDigitLine(note);
    if (kind == CodeKind::today) return rest;
    return rest.empty() ? Text(sixDigitNote) : rest + u"\n" + sixDigitNote;
}

}  // namespace

CodeKind codeKind(TextView p) {
    if (p.size() == 5 && digits(p)) return CodeKind::today;
    if (p.size() == 6 && digits(p)) return CodeKind::book;
    if (p.size() == 7 && p[3] == u'-' && digits(p.substr(0, 3)) && digits(p.substr(4)))
        return CodeKind::book;
    return CodeKind::none;
}

void noteCodeKind(SheetHost& host, Cell cell, CodeKind kind) {
    // Without a recognised code the note is left alone, even if it still holds the six-digit line.
    if (kind == CodeKind::none) return;
    const Text note = host.comment(cell);
    const Text wanted = notedFor(note, kind);
    if (wanted != note) host.setComment(cell, wanted);
}

void noteCodeKinds(SheetHost& host, ColumnCode column, const std::map<int, CodeKind>& kinds) {
    if (kinds.empty()) return;
    const int first = kinds.begin()->first;
    const std::vector<Text> notes = host.comments(column, first, kinds.rbegin()->first);
    std::map<int, Text> changed;
    for (const auto& [row, kind] : kinds) {
        if (kind == CodeKind::none) continue;
        // The notes are indexed from the first row in the map, gaps included: with rows 5 and 9,
        // row 9 is at index 4.
        const Text& note = notes[static_cast<size_t>(row - first)];
        Text wanted = notedFor(note, kind);
        if (wanted != note) changed.emplace(row, std::move(wanted));
    }
    host.setComments(column, changed);
}

}  // namespace mailora
