#pragma once
// Korea Post's real rows beside the repository (MAILORA_DATA_DIR/official-formats): Seoul's
// building file of 2023-12-05 in UTF-8 with BOM, of 2017 in code page 949, and of the 2015-07-10
// issue with 6-digit codes.

#include <string>

namespace mailora::testing {

inline std::string officialSample(const std::string& relative) {
    return std::string(MAILORA_DATA_DIR) + "/official-formats/" + relative;
}
inline std::string seoulSample2023() {
    return officialSample("zipcode-db-2023-12-05/서울특별시-5000행.txt");
}
inline std::string seoulSample2017() {
    return officialSample("zipcode-db-2017/서울특별시.txt");
}
inline std::string seoulSample2015() {
    return officialSample("zipcode-db-2015-07-10/20150710_서울특별시.txt");
}

}  // namespace mailora::testing
