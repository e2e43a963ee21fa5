// The run on a list whose columns go on past Z: its headings are read there, and the status it
// lacks is added after its last column.

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "batch/layoutDetection.h"
#include "tests/batch/runFixture.h"

namespace mailora::testing {
namespace {

// Columns A to Z hold order data; the name, postcode, address and detail are in the four
// columns from first on, and there is no status column.
struct WideList {
    explicit WideList(const char* firstName) : first(*columnCode(firstName)) {
        host.openWorkbook("list.xlsx");
        host.bindWorksheet(u"원본");
        for (ColumnCode c = 'A'; c <= 'Z'; ++c)
            host.put({c, 1}, u"항목" + utf8ToUtf16(columnName(c)));
        const char16_t* headings[] = {u"성명", u"우편번호", u"주소", u"상세주소"};
        for (int i = 0; i < 4; ++i) host.put({first + i, 1}, headings[i]);
        const char16_t* addresses[] = {u"서울 중구 회현1가", u"부산 없는구 없는동",
                                       u"서울 종로구 청운동"};
        for (int r = 2; r <= 4; ++r) {
            host.put({'A', r}, u"주문" + numberText(r));
            host.put({first, r}, u"홍길동");
            host.put({address(), r}, addresses[r - 2]);
            host.put({first + 3, r}, u"101호");
        }
        host.put({postcode(), 4}, u"110-030");
    }
    ColumnCode postcode() const { return first + 1; }
    ColumnCode address() const { return first + 2; }

    ColumnCode first;
    MemoryHost host;
};

// A list to AD gets its status in AE; one far past Z, in XA to XD, in XE.
TEST(WideListRun, AListPastZGetsItsStatusAfterItsLastColumn) {
    struct Case {
        const char* first;
        const char* layout;
        const char* status;
        const char* diagnostics;
        const char* headings;
    };
    const Case cases[] = {
        {"AA",
         "sheet \"원본\": name=AA title=- postcode=AB address=AC detail=AD memo=- status=AE "
         "(added)",
         "AE", "AF", "Z 항목Z, AA 성명, AB 우편번호, AC 주소, AD 상세주소"},
        {"XA",
         "sheet \"원본\": name=XA title=- postcode=XB address=XC detail=XD memo=- status=XE "
         "(added)",
         "XE", "XF", "Z 항목Z, XA 성명, XB 우편번호, XC 주소, XD 상세주소"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        WideList list(c.first);
        MemoryHost& host = list.host;
        const LayoutDetection d = detectLayout(host);
        ASSERT_TRUE(d.layout) << d.problem;
        EXPECT_EQ(layoutText(*d.layout), c.layout);
        EXPECT_EQ(d.layout->diagnostics, *columnCode(c.diagnostics));
        EXPECT_NE(headingsLine(d).find(c.headings), std::string::npos) << headingsLine(d);

        const RunResult result = runOnList(host, *d.layout);
        const ColumnCode status = *columnCode(c.status);
        EXPECT_EQ(result.lastEndRow, 4);
        EXPECT_EQ(result.summary.searchedCount, 2);
        EXPECT_EQ(utf16ToUtf8(host.cell({status, 1}).value), "상태");
        EXPECT_FALSE(host.cell({list.postcode(), 2}).value.empty());
        EXPECT_FALSE(host.cell({status, 2}).value.empty());
        EXPECT_EQ(host.cell({list.postcode(), 3}).value, Text());
        EXPECT_EQ(host.cell({list.address(), 3}).colorIndex, 6);
        EXPECT_FALSE(host.cell({status, 3}).value.empty());
        EXPECT_EQ(utf16ToUtf8(host.cell({list.postcode(), 4}).value), "110-030");
        // The order data in A to Z is left as it was.
        for (int r = 2; r <= 4; ++r) {
            EXPECT_EQ(host.cell({'A', r}).value, u"주문" + numberText(r));
            EXPECT_EQ(host.cell({'A', r}).colorIndex, 256);
            EXPECT_EQ(host.cell({'Z', r}).value, Text());
        }
        EXPECT_EQ(utf16ToUtf8(host.cell({'Z', 1}).value), "항목Z");
    }
}

// Only a sheet whose columns in use reach XFD leaves no room for an added status; a status
// column named then is taken.
TEST(WideListRun, NoColumnLeftAfterXFDIsSaidAndANamedStatusColumnIsTaken) {
    WideList list("AA");
    MemoryHost& host = list.host;
    host.put({lastSheetColumn, 1}, u"끝");
    const LayoutDetection d = detectLayout(host);
    ASSERT_FALSE(d.layout);
    EXPECT_TRUE(d.noColumnLeft);
    EXPECT_EQ(d.problem, "no column is left after XFD for the status");

    const LayoutDetection named =
        detectLayout(host, std::nullopt, {{LayoutRole::status, *columnCode("AE")}});
    ASSERT_TRUE(named.layout) << named.problem;
    EXPECT_EQ(named.layout->status, *columnCode("AE"));
    EXPECT_FALSE(named.layout->statusAdded);
    EXPECT_EQ(named.layout->diagnostics, noColumn);
}

}  // namespace
}  // namespace mailora::testing
