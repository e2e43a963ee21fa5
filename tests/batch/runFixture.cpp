/*
 * Builds the environment a search needs from test doubles and the real postcode book, then hands
 * it to runSearch. RunFixture keeps the parts as members that a test can adjust before run(),
 * while the runOnList functions take a host and layout prepared by the caller.
 */
#include "tests/batch/runFixture.h"

namespace mailora::testing {

const LoadedBook& realBook() {
    // A local static, so the files are read at the first call and later calls share the same book.
    static const LoadedBook book = readPostcodeBook(std::string(MAILORA_DATA_DIR) + "/book-2015");
    return book;
}

RunFixture::RunFixture() {
    host.openWorkbook("recipients.xlsx");
    host.bindWorksheet(u"원본");
    const char16_t* headings[] = {u"성명",     u"직함", u"우편번호", u"주소",
                                  u"상세주소", u"메모", u"상태"};
    for (char column = 'A'; column <= 'G'; ++column) host.put({column, 1}, headings[column - 'A']);
    request.accountId = u"demo";
    loadBook = [] { return BookLoadResult{.loaded = realBook()}; };
}

void RunFixture::row(int r, const Text& postcode, const Text& address, const Text& detail) {
    host.put({'A', r}, u"홍길동");
    host.put({'C', r}, postcode);
    host.put({'D', r}, address);
    host.put({'E', r}, detail);
}

RunResult runOnList(SheetHost& host, const SheetLayout& layout, AddressService& service,
                    Prompter& prompter, const RunRequest& request) {
    RunEnvironment environment{
        .host = host,
        .service = service,
        .prompter = prompter,
        .loadBook = [] { return BookLoadResult{.loaded = realBook()}; },
        .layout = layout,
    };
    return runSearch(request, environment);
}

// The service and prompter live only for this call, so a caller can check just the result and the
// host. With an empty table, each row asked about gets "N".
RunResult runOnList(SheetHost& host, const SheetLayout& layout) {
    RowAnswerService service;
    RecordingPrompter prompter;
    return runOnList(host, layout, service, prompter);
}

RunResult RunFixture::run(SearchMode searchMode) {
    // The mode stays in the request after the run; other request fields set by the test are kept.
    request.searchMode = searchMode;
    size_t reading = 0;
    RunEnvironment environment{
        .host = host,
        .service = service,
        .prompter = prompter,
        .loadBook = loadBook,
        .progress = &progress,
        .clock =
            [this, reading]() mutable {
                // Without this, size() - 1 would wrap around for an empty list.
                if (clockReadings.empty()) return 0.0;
                // Readings {0, 5} give 0, 5, 5 and so on. The index is captured by value, so each
                // run starts again at the first reading.
                const double t = clockReadings[std::min(reading, clockReadings.size() - 1)];
                ++reading;
                return t;
            },
        .layout = layout,
        .today = today,
    };
    return runSearch(request, environment);
}

}  // namespace mailora::testing
