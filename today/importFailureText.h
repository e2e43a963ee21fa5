#pragma once
// The sentence that tells a user why an import could not store its files: what went wrong in
// Korean, with the failure's number. The failure's own description (a system error, a path) goes
// after it; the store is unchanged by a failed import, which the caller says as well.

#include <string>

#include "base/failure.h"

namespace mailora::today {

// "자료 폴더나 파일을 쓸 수 없어 우편번호 자료를 저장하지 못했습니다 (오류 53)", without a full
// stop.
std::string importFailureText(FailureCode code);

}  // namespace mailora::today
