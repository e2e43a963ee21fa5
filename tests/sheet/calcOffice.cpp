/*
 * Keeps the two offices that the Calc tests share and the scratch folder they work in. The shared
 * host and the inspection office start when first asked for and run until the test environment is
 * torn down. That ends both before it removes the folder, because the inspection office's profile
 * lies inside it.
 */
#include "tests/sheet/calcOffice.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <fstream>

#include "base/temporaryFolder.h"
#include "sheet/calc/office.h"
#include "sheet/calc/unoText.h"

namespace mailora::testing {

namespace {

std::filesystem::path makeScratch() {
    return makeTemporaryFolder("mailora-calc-tests");
}

std::unique_ptr<calc::CalcHost> shared;
std::unique_ptr<calc::Office> inspection;

class CalcEnvironment : public ::testing::Environment {
  public:
    void TearDown() override {
        shared.reset();
        if (inspection) {
            inspection->terminate();
            inspection->end(std::chrono::seconds(10));
            inspection.reset();
        }
        std::error_code ec;
        std::filesystem::remove_all(scratchFolder(), ec);
    }
};

// Registered during static initialisation, so it is in place before any test runs. GoogleTest owns
// the object and deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new CalcEnvironment);

}  // namespace

std::filesystem::path scratchFolder() {
    static const std::filesystem::path folder = makeScratch();
    return folder;
}

std::filesystem::path templateCopy(const std::string& name) {
    static int copies = 0;
    const auto folder = scratchFolder() / ("workbook-" + std::to_string(++copies));
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    std::filesystem::copy_file(MAILORA_TEMPLATE, path);
    return path;
}

calc::CalcHost::Options testOptions() {
    calc::CalcHost::Options options;
    options.headless = true;
    options.callLimit = std::chrono::seconds(20);
    options.documentLimit = std::chrono::seconds(60);
    return options;
}

calc::CalcHost& sharedHost() {
    if (!shared) shared = std::make_unique<calc::CalcHost>(testOptions());
    return *shared;
}

std::unique_ptr<calc::CalcWorkbook, void (*)(calc::CalcWorkbook*)> inspect(
    const std::filesystem::path& path) {
    if (!inspection)
        inspection = std::make_unique<calc::Office>(
            std::filesystem::path(), true,
            calc::utf8(calc::fileUrl(scratchFolder() / "inspection-profile")),
            std::chrono::seconds(60));
    // The deleter swallows what close() throws, since an exception leaving a unique_ptr's
    // destructor would end the program.
    return {new calc::CalcWorkbook(inspection->connection().desktop(), path),
            [](calc::CalcWorkbook* workbook) {
                try {
                    workbook->close();
                } catch (...) {
                }
                delete workbook;
            }};
}

bool officeRunning(int pid) {
    if (pid <= 1) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The process name stands in brackets and may contain some itself, so the last one ends it.
    // The state letter follows two places on, the S in "42 (soffice.bin) S 1"; Z marks a zombie,
    // which no longer runs.
    const size_t close = line.rfind(')');
    return line.find("(soffice.bin)") != std::string::npos && close + 2 < line.size() &&
           line[close + 2] != 'Z';
}

void signalOffice(int pid, int signal) {
    // Returns before the kill if the check fails; an id of 0 would signal the test's own process
    // group.
    ASSERT_TRUE(officeRunning(pid)) << "process " << pid << " is not an office";
    ASSERT_EQ(::kill(pid, signal), 0);
}

}  // namespace mailora::testing
