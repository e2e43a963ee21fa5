// The store on the whole country: 17 province files of 6.46 million building rows in all, made
// from the real sample's rows with their roads, dongs and numbers varied, written to a temporary
// folder; then the import (one core), its peak memory, the store's size, the opening time and
// the lookups a second. Usage: mailora-today-bench [--keep DIR] [ROWS] (1000 or more; --help
// shows it); --keep leaves the store in the data folder DIR for the fill benchmark.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "base/temporaryFolder.h"
#include "today/storeImport.h"
#include "today/todayStore.h"

namespace {

using namespace mailora;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Splits the lines after the heading into fields, which generate then varies. Rows without exactly
// 26 fields are dropped, because generate addresses the columns by position, up to index 23, and
// writes them under a heading of 26 names.
std::vector<std::vector<std::string>> sampleRows() {
    std::ifstream in(std::string(MAILORA_DATA_DIR) +
                     "/official-formats/zipcode-db-2023-12-05/서울특별시-5000행.txt");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::size_t start = 0;
        for (;;) {
            const auto bar = line.find('|', start);
            // The piece after the last bar is pushed too, before the loop ends, so 25 bars give 26
            // fields and empty fields keep their place.
            f.push_back(
                line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        if (f.size() == 26) rows.push_back(std::move(f));
    }
    return rows;
}

// In the table of provinces(), rows is a weight out of 6,460,000; once scaled there, it is the
// number of rows generate writes.
struct Province {
    const char* name;
    long rows;
};

// The share of each province roughly as in the real issue; Seoul's as in 2023-12-05.
std::vector<Province> provinces(long total) {
    // 경기도, at index 8, stands at 0 because it takes whatever the others leave. The line setting
    // p[8] below depends on that position, so keep it in step when the order changes.
    std::vector<Province> p = {
        {"서울특별시", 531487},     {"부산광역시", 330000},    {"대구광역시", 250000},
        {"인천광역시", 240000},     {"광주광역시", 150000},    {"대전광역시", 130000},
        {"울산광역시", 120000},     {"세종특별자치시", 40000}, {"경기도", 0},
        {"강원특별자치도", 420000}, {"충청북도", 380000},      {"충청남도", 520000},
        {"전북특별자치도", 450000}, {"전라남도", 620000},      {"경상북도", 720000},
        {"경상남도", 680000},       {"제주특별자치도", 130000}};
    const double scale = total / 6460000.0;
    long sum = 0;
    // Each weight is replaced by its scaled count, rounded down, and then added to the sum. The
    // remainder goes to index 8, so the counts add up to total exactly: at 6,460,000 the others
    // take 5,711,487 and 748,513 are left.
    for (auto& x : p) sum += x.rows = static_cast<long>(x.rows * scale);
    p[8].rows = total - sum;
    return p;
}

// The district, road and dong of block b: renamed so every block is its own set of addresses.
std::string variant(const std::string& name, long b, const char* tail) {
    // Cuts the last three bytes, which is one Hangul syllable in UTF-8, and puts the block number
    // and the tail in its place: 세종대로 with block 5 and tail 로 becomes 세종대5로.
    return name.substr(0, name.size() - 3) + std::to_string(b) + tail;
}

// One generated building, kept so that it can be looked up later either way: road, under, main and
// sub serve the road lookup, dong, san, lotMain and lotSub the lot lookup.
struct Query {
    std::u16string province, district, road, dong;
    int main, sub, lotMain, lotSub;
    bool under, san;
};

// Repeats the sample block after block until each province has its planned rows, writes one file
// per province, and collects about one row in 32 as a query. Returns the number of rows written.
long generate(const std::string& folder, const std::vector<Province>& plan,
              const std::vector<std::vector<std::string>>& sample, std::vector<Query>& queries) {
    // The fixed seed picks the same rows as queries on every run with the same sample and row
    // count, so timings can be compared.
    std::mt19937 random(7);
    long block = 0, written = 0;
    for (const auto& p : plan) {
        std::ofstream out(folder + "/" + p.name + ".txt", std::ios::binary);
        // The heading names the columns in the order of the sample's fields, since the rows below
        // are written back by position.
        out << "\xEF\xBB\xBF우편번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명코드|"
               "도로명|도로명영문|지하여부|"
               "건물번호본번|건물번호부번|건물관리번호|다량배달처명|시군구용건물명|법정동코드|"
               "법정동명|리명|행정동명|산여부|"
               "지번본번|읍면동일련번호|지번부번|구우편번호|우편번호일련번호\n";
        for (long i = 0; i < p.rows;) {
            // District names come round again every 40 blocks (block 83 gives 지구3구), while the
            // road and dong names carry the full block number.
            const std::string district = "지구" + std::to_string(block % 40) + "구";
            // i counts the province's rows and r the sample's, so the last block of a province
            // stops partway once the planned count is reached.
            for (std::size_t r = 0; r < sample.size() && i < p.rows; ++r, ++i) {
                auto f = sample[r];
                f[1] = p.name;
                f[3] = district;
                // The tail is the road's own last syllable, so a 로 stays a 로 and a 길 a 길; the
                // dongs below get 동 whatever they ended in.
                f[8] = variant(f[8], block, f[8].substr(f[8].size() - 3).c_str());
                f[17] = variant(f[17], block, "동");
                f[19] = variant(f[19], block, "동");
                // Keeps the code at five digits, from 10000 to 62999, and shifts it by 7 a block:
                // 04524 is read as 4524 and in block 3 becomes 14545.
                f[0] = std::to_string(10000 + (std::stoi(f[0]) + block * 7) % 53000);
                std::string line = f[0];
                for (std::size_t k = 1; k < f.size(); ++k) line += "|" + f[k];
                out << line << "\n";
                if (random() % 32 == 0)
                    queries.push_back({utf8ToUtf16(p.name), utf8ToUtf16(f[3]), utf8ToUtf16(f[8]),
                                       utf8ToUtf16(f[17]), std::atoi(f[11].c_str()),
                                       std::atoi(f[12].c_str()), std::atoi(f[21].c_str()),
                                       std::atoi(f[23].c_str()), f[10] == "1", f[20] == "1"});
            }
            // Not reset between provinces, so a block number is used for one province only.
            ++block;
        }
        written += p.rows;
    }
    return written;
}

constexpr const char* usage =
    "Usage: mailora-today-bench [--keep DIR] [ROWS]\n"
    "Builds ROWS building rows (1000 or more; default 6460000, the whole country) from the real\n"
    "sample in a temporary folder, imports them into a store and measures the import, the\n"
    "store and the lookups. With --keep the store is made in the data folder DIR and stays\n"
    "there (for mailora-fill-bench --today DIR).\n";

// The row count of the command line, or 0 when it is none. Below 1000 rows the smallest province
// would get no row, and a file without building rows is refused.
long rowCount(const char* text) {
    char* end = nullptr;
    // strtol reports an overflow only through errno and doesn't clear it, so an old value would
    // make a good number look bad. The checks below also refuse text with no digits or with
    // anything after them, such as 5000x.
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && n >= 1000 ? n : 0;
}

}  // namespace

int main(int argc, char** argv) {
    long total = 6460000;
    std::string keep;
    int arg = 1;
    // --keep is recognised only as the first argument. After it arg points at the optional row
    // count, and more than one remaining argument is refused.
    if (arg < argc && std::string(argv[arg]) == "--keep") {
        if (arg + 1 >= argc) {
            std::fputs(usage, stderr);
            return 2;
        }
        keep = argv[arg + 1];
        arg += 2;
    }
    if (argc > arg + 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (argc == arg + 1) {
        const std::string a = argv[arg];
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        total = rowCount(argv[arg]);
        if (total == 0) {
            std::fprintf(stderr, "mailora-today-bench: not a row count of 1000 or more: %s\n%s",
                         argv[arg], usage);
            return 2;
        }
    }
    const TemporaryFolder scratch("mailora-today-bench");
    const std::string folder = scratch.path().string();
    std::string data = keep;
    if (data.empty()) data = folder + "/data";
    const auto sample = sampleRows();
    std::vector<Query> queries;
    const auto plan = provinces(total);
    auto t = Clock::now();
    const long rows = generate(folder, plan, sample, queries);
    std::printf("input: %zu province files, %ld rows, made in %.1f s (in %s)\n", plan.size(), rows,
                secondsSince(t), folder.c_str());

    std::vector<std::string> files;
    // These paths must match the ones generate wrote.
    for (const auto& p : plan) files.push_back(folder + "/" + p.name + ".txt");
    t = Clock::now();
    const auto summary = today::importIntoStore(data, files);
    const double importSeconds = secondsSince(t);
    // The peak covers the whole process so far, including the sample and the queries held in
    // memory, but not the lookups, as it is read before the store is opened. Linux gives it in
    // kilobytes, hence the division by 1024.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    struct stat st {};
    ::stat(today::storePath(data).c_str(), &st);
    std::printf("import: %.1f s (goal <= 90), %ld buildings, %ld roads, %ld + %ld ambiguous keys\n",
                importSeconds, summary.buildings, summary.roads, summary.ambiguousRoadKeys,
                summary.ambiguousLotKeys);
    std::printf("peak memory: %.0f MB (goal <= 1024)\n", usage.ru_maxrss / 1024.0);
    std::printf("store size: %.0f MB (goal <= 500)\n", st.st_size / 1048576.0);

    t = Clock::now();
    auto store = today::TodayStore::open(data);
    std::printf("open: %.1f ms (goal <= 100)\n", secondsSince(t) * 1000);

    long found = 0;
    const long lookups = 400000;
    t = Clock::now();
    for (long i = 0; i < lookups; ++i) {
        const Query& q = queries[static_cast<std::size_t>(i) % queries.size()];
        // Odd turns ask by road and even turns by lot. When the number of queries is even, a query
        // gets the same kind of lookup on every round.
        const auto a =
            i % 2 ? store->road({q.province, q.district, u"", q.road, q.under, q.main, q.sub})
                  : store->lot({q.province, q.district, q.dong, u"", q.san, q.lotMain, q.lotSub});
        found += a.status != today::TodayStatus::notFound;
    }
    const double splitSeconds = secondsSince(t);
    std::printf(
        "lookups (split address, road and lot alternately): %.0f a second (goal >= 100000), %ld of "
        "%ld answered\n",
        lookups / splitSeconds, found, lookups);

    std::vector<std::u16string> lines;
    // The lines are built before the clock starts, so only the lookups are timed. Queries stand in
    // file order, so at full size the first 20,000 come from about the first two provinces, and
    // each line is asked 20 times.
    for (std::size_t i = 0; i < 20000 && i < queries.size(); ++i) {
        const Query& q = queries[i];
        std::u16string line = q.province + u" " + q.district + u" " + q.road + u" ";
        if (q.under) line += u"지하 ";
        line += utf8ToUtf16(std::to_string(q.main));
        // A sub-number of 0 means there is none and is left out: 12 and 3 give 12-3, 12 and 0 give
        // just 12.
        if (q.sub) {
            line += u'-';
            line += utf8ToUtf16(std::to_string(q.sub));
        }
        lines.push_back(std::move(line));
    }
    found = 0;
    t = Clock::now();
    for (long i = 0; i < lookups; ++i)
        found += store->line(lines[static_cast<std::size_t>(i) % lines.size()]).status !=
                 today::TodayStatus::notFound;
    const double lineSeconds = secondsSince(t);
    std::printf("lookups (whole line, split here): %.0f a second, %ld of %ld answered\n",
                lookups / lineSeconds, found, lookups);

    // Lets go of the store while scratch still exists, since without --keep the store lies inside
    // that folder.
    store.reset();
    return 0;
}
