#pragma once
// The status marks of a list's rows, in one table: the fill colour of the address cell that tells
// the mark, the text the status column shows for it, and its line in the legend the summary and
// the status heading's note give. A new mark is one row.

#include "base/text.h"

namespace mailora {

// The fill colour index of a cell without fill; 1 to 56 index the palette.
inline constexpr int noFillIndex = 256;

enum class StatusMark { takenUp, notFound, renamed, secondParse, unanswered };

struct StatusMarkRow {
    StatusMark mark;
    // The address cell's fill colour index.
    int colorIndex;
    // What the status column shows; empty where the status is cleared.
    TextView status;
    // What the mark means, after the status in the legend; empty for a mark the legend leaves out.
    TextView meaning;
};

// In the order of the legend.
inline constexpr StatusMarkRow statusMarks[] = {
    {StatusMark::takenUp, noFillIndex, u"", u""},
    {StatusMark::notFound, 6, u"6", u"찾지 못함 (노란색)"},
    {StatusMark::renamed, 8, u"8", u"이름이 바뀜 (하늘색; 바뀐 이름이 적히기도 합니다)"},
    {StatusMark::secondParse, 15, u"15", u"다시 읽어 찾음 (회색)"},
    // A row of an answered batch that no reply record answered: its own mark, not "not found".
    {StatusMark::unanswered, 45, u"응답없음", u"주소 서비스가 답하지 않음 (주황색)"},
};

constexpr const StatusMarkRow& statusMark(StatusMark mark) {
    for (const StatusMarkRow& row : statusMarks)
        if (row.mark == mark) return row;
    throw "every mark has its row";
}

// The mark a fill colour index tells; nullptr for a colour that is no mark.
const StatusMarkRow* markOfColour(int colorIndex);

// The status column's text of a mark given by its colour index ("6" for not found); empty for a
// colour that is no mark.
Text statusText(int colorIndex);

// What the status column's values mean, one line each, lines ended by lineEnd; also the status
// heading's note.
Text statusLegend(TextView lineEnd = u"\n");

// The marks' colour indexes, as a row's outcome and the address cells hold them.
namespace mark {
inline constexpr int takenUp = statusMark(StatusMark::takenUp).colorIndex;
inline constexpr int notFound = statusMark(StatusMark::notFound).colorIndex;
inline constexpr int renamed = statusMark(StatusMark::renamed).colorIndex;
inline constexpr int secondParse = statusMark(StatusMark::secondParse).colorIndex;
inline constexpr int unanswered = statusMark(StatusMark::unanswered).colorIndex;
}  // namespace mark

}  // namespace mailora
