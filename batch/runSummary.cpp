#include "batch/runSummary.h"

#include "batch/runTexts.h"

namespace mailora {

Text RunSummary::elapsed() const {
    return elapsedText(elapsedSeconds);
}

float RunSummary::successRate() const {
    return mailora::successRate(foundCount, searchedCount);
}

Message RunSummary::message() const {
    const bool rowsLeft = unprocessedCount > 0;
    Message m;
    m.icon = MessageIcon::information;
    m.title = rowsLeft ? u"검색결과 (검색성공율 : " + successRateText(successRate()) + u"%)"
                       : Text(u"검색결과");
    m.text = u" 검색대상 수 :  " + countText(searchedCount) + u"\r\r" + u" 미처리 건수 :  " +
             countText(unprocessedCount) + u"\r\r" + u" 총 소요시간 :  " + elapsed() + u"\r\r" +
             (rowsLeft ? u" 미처리된 주소를 수정하고 다시 검색하시기 바랍니다.     "
                       : u" 검색 성공율은 100% 입니다.     ");
    return m;
}

}  // namespace mailora
