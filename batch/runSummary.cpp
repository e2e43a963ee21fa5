/*
 * Turns the counts a run leaves in a RunSummary into the title and text of one information box.
 * message() takes the counts as given and appends its lines in a fixed order, several behind a
 * condition of their own, so the figures have to be final before it is called.
 */
#include "batch/runSummary.h"

#include "batch/runTexts.h"
#include "batch/searchResultSheet.h"
#include "engine/statusMarks.h"

namespace mailora {
namespace {

// note leaves the switch for the last return, which also gives a value outside the enum a text.
Text formerPlace(RunSummary::FormerAt at) {
    switch (at) {
        case RunSummary::FormerAt::statusColumn:
            return u"상태 열에";
        case RunSummary::FormerAt::resultsSheet:
            return Text(u"'") + searchResultSheetName + u"' 시트의 비고에";
        case RunSummary::FormerAt::note:
            break;
    }
    return u"우편번호 셀의 메모에";
}

}  // namespace

Text RunSummary::elapsed() const {
    return elapsedText(elapsedSeconds);
}

float RunSummary::successRate() const {
    // The qualifier is needed: inside the struct the plain name finds this member, which takes no
    // arguments.
    return mailora::successRate(foundCount, searchedCount);
}

Message RunSummary::message() const {
    // A stopped run counts as having rows left even with unprocessedCount at 0, so its title
    // carries the rate.
    const bool rowsLeft = unprocessedCount > 0 || stopped;
    Message m;
    m.icon = MessageIcon::information;
    m.title = rowsLeft ? u"검색결과 (검색성공률 : " + successRateText(successRate()) + u"%)"
                       : Text(u"검색결과");
    m.text = u" 검색대상 수 :  " + countText(searchedCount) + u"\r\r";
    if (everyRow)
        m.text += u" 바뀐 우편번호 :  " + countText(changedCount) + u"  (이전 우편번호는 " +
                  formerPlace(formerAt) + u")\r\r" + u" 확인된 우편번호 :  " +
                  countText(confirmedCount) + u"\r\r";
    if (everyRow && keptCount > 0)
        m.text += u" 그대로 둔 5자리 우편번호 :  " + countText(keptCount) + u"\r\r";
    m.text += u" 미처리 건수 :  " + countText(unprocessedCount) + u"\r\r";
    if (todayStore)
        m.text += u" 5자리 우편번호 : " + countText(fiveDigitCount) + u"\r\r" +
                  u" 6자리(2015) 우편번호 : " + countText(sixDigitCount) + u"\r\r";
    if (unansweredCount > 0)
        m.text += u" 서비스 무응답 :  " + countText(unansweredCount) + u"  (상태 \"" +
                  statusText(mark::unanswered) + u"\")\r\r";
    m.text += u" 총 소요시간 :  " + elapsed() + u"\r\r";
    // stoppedByFailure is read only here, so it has no effect unless stopped is set too.
    if (stopped) {
        m.text += stoppedByFailure ? u" 주소 서비스가 실패하여 검색을 멈추었습니다.\r\r"
                                   : u" 검색을 취소했습니다.\r\r";
        m.text += u" 검색하지 못한 행 :  " + countText(notReachedCount);
        // The first row is named only with a count above 0, as firstNotReachedRow otherwise keeps
        // its default 0.
        if (notReachedCount > 0) m.text += u"  (처음: " + numberText(firstNotReachedRow) + u"행)";
        m.text += u"\r\r";
        m.text += u" 우편번호검색을 다시 누르면 남은 행을 검색합니다.     ";
    } else {
        // The order matters: an empty run has no rows left either, so it must be caught before the
        // 100% line.
        m.text += rowsLeft ? u" 미처리된 주소를 수정하고 다시 검색하시기 바랍니다.     "
                  : searchedCount == 0 ? u" 검색할 주소가 없습니다.     "
                                       : u" 검색 성공률은 100% 입니다.     ";
    }
    if (!todayStore && sixDigitCount > 0)
        m.text +=
            u"\r\r 6자리 우편번호는 2015년의 우편번호입니다. 오늘의 5자리 우편번호를 쓰려면 "
            u"우체국의 우편번호 DB를 가져오십시오 (메인 창의 \"우편번호 DB 가져오기\" 또는 "
            u"mailora-import).";
    if (legend) m.text += u"\r\r 상태 열의 표시\r" + statusLegend(u"\r");
    return m;
}

}  // namespace mailora
