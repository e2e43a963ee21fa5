/*
 * Loads the benchmarks' shared data on first use and keeps it for the whole process. The index and
 * the keys both come from the one book, so the directory must be set before any of them is asked
 * for; a later change has no effect.
 */
#include "bench/benchData.h"

#include <set>

#include "tests/support/addressSamples.h"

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
        // Records are numbered from 1, and one in 13 is taken: 1, 14, 27.
        for (int i = 1; i <= book.count(); i += 13) {
            const std::vector<Text> f = testing::recordFields(book.record(i));
            if (f.size() < 5 || f[3].empty()) continue;  // no town
            // 강남구^역삼1 from 강남구^역삼1동
            unique.insert(f[2] + u"^" + f[3].substr(0, f[3].size() - 1));
        }
        return std::vector<Text>(unique.begin(), unique.end());
    }();
    return keys;
}

}  // namespace mailora::bench
