#pragma once
// An input the import does not take: the message names the file (and the line where there is one)
// in the user's words. The store is never touched by a refused import.

#include <stdexcept>
#include <string>

namespace mailora::today {

class Refusal : public std::runtime_error {
  public:
    explicit Refusal(const std::string& message) : std::runtime_error(message) {}
};

// "서울특별시.txt 12행: " before what, or "서울특별시.txt: " when line is 0.
Refusal refusalAt(const std::string& file, long line, const std::string& what);

}  // namespace mailora::today
