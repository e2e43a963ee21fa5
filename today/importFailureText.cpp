/*
 * Builds the Korean message for postcode data that could not be saved: two codes add a reason in
 * front, and the code's number always follows.
 */
#include "today/importFailureText.h"

namespace mailora::today {

std::string importFailureText(FailureCode code) {
    std::string why;
    switch (code) {
        case failure::fileNotFound:
            why = "자료 폴더나 파일을 쓸 수 없어 ";
            break;
        case failure::badFileFormat:
            why = "우편번호 자료 파일이 손상되었거나 다른 판이어서 ";
            break;
        default:
            break;
    }
    return why + "우편번호 자료를 저장하지 못했습니다 (오류 " +
           std::to_string(static_cast<int>(code)) + ")";
}

}  // namespace mailora::today
