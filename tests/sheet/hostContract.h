#pragma once
// The behaviour every spreadsheet host shows, written once and run against each host: the memory
// host of the fast tests and the Calc host over a real LibreOffice.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "sheet/sheetHost.h"

namespace mailora::testing {

// A host with a fresh copy of the template workbook open and its sheet "원본" bound, for one test.
class HostUnderTest {
  public:
    virtual ~HostUnderTest() = default;
    virtual SheetHost& host() = 0;
    // Replaces the workbook by another fresh copy of the template, "원본" bound.
    virtual void freshWorkbook() = 0;
    // The same, with the copy held open by another program.
    virtual void heldWorkbook() = 0;
    // A path in a folder of the test's own, where a workbook may be saved.
    virtual std::filesystem::path newPath(const std::string& name) = 0;
    // What the host offers beside the interface: saving in place, whether its window is shown.
    virtual void saveWorkbook() = 0;
    virtual bool visible() = 0;
};

struct HostKind {
    std::string name;
    std::function<std::unique_ptr<HostUnderTest>()> open;
};

class HostContract : public ::testing::TestWithParam<HostKind> {
  protected:
    void SetUp() override { session_ = GetParam().open(); }
    void TearDown() override { session_.reset(); }
    SheetHost& host() { return session_->host(); }
    void freshWorkbook() { session_->freshWorkbook(); }
    void heldWorkbook() { session_->heldWorkbook(); }
    std::filesystem::path newPath(const std::string& name) { return session_->newPath(name); }
    void saveWorkbook() { session_->saveWorkbook(); }
    bool visible() { return session_->visible(); }

  private:
    std::unique_ptr<HostUnderTest> session_;
};

inline void PrintTo(const HostKind& kind, std::ostream* out) {
    *out << kind.name;
}

inline std::string hostKindName(const ::testing::TestParamInfo<HostKind>& info) {
    return info.param.name;
}

}  // namespace mailora::testing
