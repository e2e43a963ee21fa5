#include "benchData.h"

#include <set>

namespace mailora::bench {

std::string& dataDirectory() {
    static std::string dir = std::string(MAILORA_DATA_DIR) + "/book-2015";
    return dir;
}

const LoadedBook& realBook() {
    static const LoadedBook book = readPostcodeBook(dataDirectory());
    return book;
}

const BookIndex& realIndex() {
    static const BookIndex index(realBook().book);
    return index;
}

const std::vector<Text>& townKeys() {
    static const std::vector<Text> keys = [] {
        std::set<Text> unique;
        const PostcodeBook& book = realBook().book;
        for (int i = 1; i <= book.count(); i += 13) {
            const Text& r = book.record(i);
            size_t a = r.find(u'^');
            size_t b = r.find(u'^', a + 1);
            size_t c = r.find(u'^', b + 1);
            size_t d = r.find(u'^', c + 1);
            if (d == Text::npos || d - c < 2) continue;
            unique.insert(r.substr(b + 1, d - b - 2));  // 강남구^역삼1 from 강남구^역삼1동
        }
        return std::vector<Text>(unique.begin(), unique.end());
    }();
    return keys;
}

}  // namespace mailora::bench
