#pragma once
// What the Calc tests share: a scratch folder, copies of the built template, one Calc host over a
// headless office for the tests that need no office of their own, and a second office reached
// through UNO directly, for looking into workbooks where the host's interface does not reach.
// All of it is stopped and removed when the tests end.

#include <filesystem>
#include <memory>
#include <string>

#include "sheet/calc/calcHost.h"
#include "sheet/calc/calcWorkbook.h"

namespace mailora::testing {

std::filesystem::path scratchFolder();
// A copy of the template as name in a folder of its own.
std::filesystem::path templateCopy(const std::string& name = "Mailora.nxl");
// Headless, with limits short enough for tests.
calc::CalcHost::Options testOptions();
calc::CalcHost& sharedHost();

// A workbook opened in the inspection office; closed when released.
std::unique_ptr<calc::CalcWorkbook, void (*)(calc::CalcWorkbook*)> inspect(
    const std::filesystem::path& path);

// Whether a soffice.bin process of that id is running.
bool officeRunning(int pid);
// Stops or kills the office of a host under test, after checking that pid is that process.
void signalOffice(int pid, int signal);

}  // namespace mailora::testing
