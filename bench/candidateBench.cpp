// The candidate search on the real book: building its maps, and the time of one query for lines
// of every form a user types (whole addresses, fragments, a town alone, part of a building name)
// and for the widest lines (a province or a common word alone).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/benchData.h"
#include "bench/candidateBench.h"
#include "engine/candidateSearch.h"

namespace mailora::bench {
namespace {

std::vector<Text> fieldsOf(const Text& record) {
    std::vector<Text> f;
    for (size_t start = 0; start <= record.size();) {
        const size_t end = std::min(record.find(u'^', start), record.size());
        f.push_back(record.substr(start, end - start));
        start = end + 1;
    }
    return f;
}

// 역삼1동 and 역삼동 as a user shortens them: 역삼.
Text shortTown(Text town) {
    if (town.size() > 2 && town.back() == u'동') town.pop_back();
    while (town.size() > 2 && town.back() >= u'0' && town.back() <= u'9') town.pop_back();
    return town;
}

// The start of a lot range as a lot inside it: 651∼666 gives 651.
Text lotIn(const Text& range) {
    Text lot;
    for (char16_t c : range) {
        if (c == u'산' && lot.empty()) {
            lot += c;
        } else if (c >= u'0' && c <= u'9') {
            lot += c;
        } else {
            break;
        }
    }
    return lot;
}

}  // namespace

const CandidateSearch& candidateSearch() {
    static const CandidateSearch search(realBook().book);
    return search;
}

const std::vector<Text>& candidateLines() {
    static const std::vector<Text> lines = [] {
        std::vector<Text> result;
        const PostcodeBook& book = realBook().book;
        int form = 0;
        for (int i = 1; i <= book.count(); i += 13) {
            const std::vector<Text> f = fieldsOf(book.record(i));
            if (f.size() < 7 || f[3].empty()) continue;
            const Text& province = f[1];
            const Text& district = f[2];
            const Text& town = f[3];
            const Text& village = f[4];
            const Text lot = lotIn(f[5]);
            const Text& building = f[6].substr(0, f[6].find(u'('));
            Text line;
            switch (form++ % 5) {
                case 0:  // a fragment: the town and a lot
                    line = town + (lot.empty() ? Text() : u" " + lot);
                    break;
                case 1:  // the whole place
                    line = province + u" " + district + u" " + town +
                           (village.empty() ? Text() : u" " + village);
                    break;
                case 2:  // a shortened town and the start of a building's name
                    line = shortTown(town) +
                           (building.size() >= 3 ? u" " + building.substr(0, 3) : Text());
                    break;
                case 3:  // no province, the whole building
                    line = district + u" " + town + (building.empty() ? Text() : u" " + building);
                    break;
                default:  // no district
                    line = province + u" " + town + (lot.empty() ? Text() : u" " + lot);
                    break;
            }
            result.push_back(line);
        }
        return result;
    }();
    return lines;
}

const std::vector<Text>& wideCandidateLines() {
    static const std::vector<Text> lines{
        u"서울",       u"경기",        u"강남구",    u"고양시", u"아파트",
        u"현대",       u"삼성",        u"서울 현대", u"래미안", u"중앙동",
        u"신사동 665", u"역삼 메리츠", u"서울 빌딩", u"경기 1", u"대구 달성군 옥포면",
    };
    return lines;
}

double slowestQuerySeconds(Text* slowestLine) {
    using clock = std::chrono::steady_clock;
    double slowest = 0;
    std::vector<const Text*> all;
    for (const Text& l : candidateLines()) all.push_back(&l);
    for (const Text& l : wideCandidateLines()) all.push_back(&l);
    for (const Text* line : all) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto start = clock::now();
            benchmark::DoNotOptimize(candidateSearch().find(*line));
            best = std::min(best, std::chrono::duration<double>(clock::now() - start).count());
        }
        if (best > slowest) {
            slowest = best;
            if (slowestLine) *slowestLine = *line;
        }
    }
    return slowest;
}

namespace {

void BM_CandidateSearchBuild(benchmark::State& state) {
    for (auto _ : state) {
        CandidateSearch search(realBook().book);
        benchmark::DoNotOptimize(&search);
    }
}
BENCHMARK(BM_CandidateSearchBuild)->Unit(benchmark::kMillisecond);

void runQueries(benchmark::State& state, const std::vector<Text>& lines) {
    const CandidateSearch& search = candidateSearch();
    size_t found = 0;
    for (auto _ : state)
        for (const Text& line : lines) found += search.find(line).size();
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["per_query_us"] = benchmark::Counter(
        static_cast<double>(lines.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    benchmark::DoNotOptimize(found);
}

void BM_CandidateQueries(benchmark::State& state) {
    runQueries(state, candidateLines());
}
BENCHMARK(BM_CandidateQueries)->Unit(benchmark::kMillisecond);

void BM_CandidateWideQueries(benchmark::State& state) {
    runQueries(state, wideCandidateLines());
}
BENCHMARK(BM_CandidateWideQueries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mailora::bench
