// The indexed engine against the linear-scan reference on addresses made from the real book:
// every address must come out the same, tokens and outcome alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "base/encoding.h"
#include "engine/rowLookup.h"
#include "tests/engine/bookFixture.h"
#include "tests/support/addressSamples.h"

namespace mailora::testing {
namespace {

struct RowRun {
    RowOutcome outcome;
    AddressTokens tokens;
};

bool same(const RowRun& a, const RowRun& b) {
    const RowOutcome &x = a.outcome, &y = b.outcome;
    return x.route == y.route && x.postcodeFound == y.postcodeFound &&
           x.clearPostcode == y.clearPostcode && x.postcode == y.postcode &&
           x.approximate == y.approximate && x.mark == y.mark && x.status == y.status &&
           x.request == y.request && a.tokens.sameReading(b.tokens) &&
           a.tokens.changedFlag == b.tokens.changedFlag;
}

TEST(Differential, IndexedEngineMatchesLinearReferenceOnTheRealBook) {
    const LoadedBook loaded = readPostcodeBook(realBookDir("book-2015"));
    const std::vector<Text> samples = addressSamples(loaded.book, 20000);
    ASSERT_GE(samples.size(), 20000u);

    BookIndex index(loaded.book);
    LinearScan linear(loaded.book);

    // The reference scans the whole book for every question, so the list is shared among
    // threads; each has its own contexts over the same read-only book.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<size_t> found(threads, 0);
    std::vector<std::vector<std::string>> differences(threads);
    std::vector<std::thread> workers;
    for (size_t w = 0; w < threads; ++w) {
        workers.emplace_back([&, w] {
            SearchContext indexed(loaded, index), reference(loaded, linear);
            for (size_t i = w; i < samples.size(); i += threads) {
                const Text address = prepareRowAddress(samples[i], u"");
                const int row = static_cast<int>(i + 2);
                RowRun a, b;
                a.outcome = lookUpRow(address, a.tokens, indexed, Pass::first, row);
                b.outcome = lookUpRow(address, b.tokens, reference, Pass::first, row);
                found[w] += a.outcome.postcodeFound;
                if (!same(a, b))
                    differences[w].push_back(utf16ToUtf8(samples[i]) + " -> " +
                                             utf16ToUtf8(a.outcome.postcode) + " vs " +
                                             utf16ToUtf8(b.outcome.postcode));
            }
        });
    }
    for (std::thread& t : workers) t.join();
    size_t differ = 0, foundTotal = 0;
    for (size_t w = 0; w < threads; ++w) {
        foundTotal += found[w];
        for (const std::string& d : differences[w])
            if (++differ <= 10) ADD_FAILURE() << "differs: " << d;
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GT(foundTotal,
              samples.size() / 4);  // the samples exercise the matchers, not only routing
}

}  // namespace
}  // namespace mailora::testing
