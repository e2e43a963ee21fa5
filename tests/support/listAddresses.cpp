/*
 * Takes addresses from two sources, the postcode book and a tab-separated road table, and
 * interleaves them into one column. Both are sampled evenly and without randomness of their own,
 * so the same inputs give the same list.
 */
#include "tests/support/listAddresses.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "base/encoding.h"
#include "tests/support/addressSamples.h"

namespace mailora::testing {

namespace fs = std::filesystem;

std::vector<Text> roadAddresses(const fs::path& table, size_t count) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // header
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    std::vector<Text> out;
    if (lines.empty()) return out;
    // count must not be zero, as it divides here. With 1000 lines and count 300 the step is 3, and
    // the loop stops at 300 addresses.
    const size_t step = std::max<size_t>(1, lines.size() / count);
    for (size_t i = 0; i < lines.size() && out.size() < count; i += step) {
        std::vector<std::string> f;
        size_t from = 0;
        for (size_t tab; (tab = lines[i].find('\t', from)) != std::string::npos; from = tab + 1)
            f.push_back(lines[i].substr(from, tab - from));
        f.push_back(lines[i].substr(from));
        if (f.size() < 5) continue;
        // Keeps the main number only: 12-3 gives 12, and a number without a hyphen stays whole.
        const std::string number = f[4].substr(0, f[4].find('-'));
        out.push_back(utf8ToUtf16("서울 " + f[2] + " " + f[3] + " " + number));
    }
    return out;
}

std::vector<Text> listAddresses(const PostcodeBook& book, const fs::path& roads, size_t rows) {
    const std::vector<Text> samples = addressSamples(book, rows);
    const std::vector<Text> road = roadAddresses(roads, rows / 4 + 1);
    std::vector<Text> out;
    size_t s = 0, r = 0;
    while (out.size() < rows && (s < samples.size() || r < road.size())) {
        // Rows 3, 7, 11 and so on, counted from 0, take a road address. When one source runs dry
        // the other fills its places.
        if (out.size() % 4 == 3 && r < road.size())
            out.push_back(road[r++]);
        else if (s < samples.size())
            out.push_back(samples[s++]);
        else
            out.push_back(road[r++]);
    }
    return out;
}

}  // namespace mailora::testing
