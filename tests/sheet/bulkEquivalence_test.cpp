/*
 * Checks that a run's sheet calls leave the same cells whether they are made directly or inside a
 * BulkScope. One list is built and copied for each mode, the same calls run on both copies through
 * the shared host, and the values, colours and selection read back are compared. The host works on
 * one copy at a time, so each is saved and closed before the next is opened. The saved copies are
 * then opened again to see that the notes survived.
 */
#include <gtest/gtest.h>

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSheetAnnotationAnchor.hpp>
#include <com/sun/star/sheet/XSheetAnnotations.hpp>
#include <com/sun/star/sheet/XSheetAnnotationsSupplier.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <com/sun/star/text/XSimpleText.hpp>
#include <optional>

#include "base/text.h"
#include "batch/findEndRow.h"
#include "sheet/bulkScope.h"
#include "tests/sheet/calcOffice.h"

namespace mailora::testing {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

constexpr int addressRows = 150;
const Text source = u"원본";

Reference<css::sheet::XSheetAnnotations> notesOf(const calc::CalcSheet& sheet) {
    return Reference<css::sheet::XSheetAnnotationsSupplier>(sheet.uno(), UNO_QUERY_THROW)
        ->getAnnotations();
}

// A list of addresses with what a user's list may also hold: postcodes, notes on cells the run
// writes, formulas (one with an empty result below the last address).
std::filesystem::path listWithNotesAndFormulas() {
    const auto path = templateCopy("list.nxl");
    auto workbook = inspect(path);
    auto sheet = workbook->sheet(source);
    calc::SheetCache::ValueRun addresses{'D', 2, {}};
    for (int r = 2; r <= addressRows + 1; ++r)
        addresses.values.push_back(u"서울특별시 중구 세종대로 " + numberText(r));
    sheet->writeRun(addresses);
    // Rows 3, 6, 9 and so on up to 150 start with a postcode; the even ones among them are the
    // rows the run skips.
    for (int r = 3; r <= addressRows + 1; r += 3) sheet->writeCell({'C', r}, u"12345");
    auto notes = notesOf(*sheet);
    // Positions count from 0, column before row, so 6, 2 is G3. The run clears G3 and writes C10,
    // and neither cell may lose its note.
    notes->insertNew(css::table::CellAddress(0, 6, 2), "status note");  // G3
    notes->insertNew(css::table::CellAddress(0, 2, 9), "keep");         // C10
    sheet->uno()->getCellByPosition(2, 14)->setFormula("=1+1");         // C15
    sheet->uno()->getCellByPosition(4, 5)->setFormula("=\"\"");         // E6
    // This is D154, whose formula shows nothing: the end row must still come out as 151.
    sheet->uno()->getCellByPosition(3, addressRows + 3)->setFormula("=\"\"");
    workbook->store();
    return path;
}

// The calls a search run makes: rows taken up or skipped by their postcode, marks, postcodes
// written and cleared, statuses, and progress flushes.
void runLikeASearch(SheetHost& host, bool bulk) {
    // The scope, if made, lasts until the function returns, so the outcome is read after it has
    // ended.
    std::optional<BulkScope> scope;
    if (bulk) scope.emplace(host);
    const int last = findEndRow(host);
    EXPECT_EQ(last, addressRows + 1);
    for (int r = 2; r <= last; ++r) {
        if (!host.value({'C', r}).empty() && r % 2 == 0) continue;
        host.clearContents({'G', r});
        host.select({'D', r});
        host.setColorIndex({'D', r}, 256);
        if (host.value({'D', r}).empty()) continue;
        // The first match wins: row 35 gets a postcode and no mark. Row 5 gets 05, whose leading
        // zero would be lost if it were stored as a number.
        if (r % 5 == 0) {
            host.setValue({'C', r}, u"0" + numberText(r));
        } else if (r % 7 == 0) {
            host.setValue({'C', r}, u"");
            host.setColorIndex({'D', r}, 6);
            host.clearContents({'C', r});
            host.setValue({'G', r}, u"6");
        } else if (r % 11 == 0) {
            host.setColorIndex({'D', r}, 15);
            host.setValue({'G', r}, u"15");
        }
        // Reached at rows 40 and 80 but not at 120, which starts with a postcode and is skipped
        // above.
        if (r % 40 == 0) host.flush();
    }
    host.setValue({'F', last + 50}, u"beyond the list");
    host.select({'D', last});
}

// Values run row by row, seven to a row from A to G; colours hold one entry for each row, row 1
// first.
struct Outcome {
    std::vector<Text> values;
    std::vector<int> colours;
    int selection;
};

Outcome outcomeOf(calc::CalcHost& host) {
    Outcome out;
    out.selection = host.selectionRow();
    const int rows = host.usedRowCount();
    BulkScope reading(host);
    for (int r = 1; r <= rows; ++r) {
        for (char c = 'A'; c <= 'G'; ++c) out.values.push_back(host.value({c, r}));
        out.colours.push_back(host.colorIndex({'D', r}));
    }
    return out;
}

TEST(CalcHost, BulkWorkLeavesTheSameCellsAsDirectCalls) {
    const auto list = listWithNotesAndFormulas();
    calc::CalcHost& host = sharedHost();
    std::vector<std::filesystem::path> copies;
    std::vector<Outcome> outcomes;
    // Direct work goes first, as the two outcomes are told apart by their position below.
    for (bool bulk : {false, true}) {
        SCOPED_TRACE(bulk ? "in bulk" : "direct");
        copies.push_back(scratchFolder() / (bulk ? "bulk.nxl" : "direct.nxl"));
        // copy_file throws if the target exists, so the scratch folder must not hold a copy of
        // that name yet.
        std::filesystem::copy_file(list, copies.back());
        host.openWorkbook(copies.back());
        ASSERT_TRUE(host.bindWorksheet(source));
        runLikeASearch(host, bulk);
        outcomes.push_back(outcomeOf(host));
        host.saveWorkbook();
        host.closeWorkbook();
    }
    const Outcome &direct = outcomes[0], &bulk = outcomes[1];
    ASSERT_EQ(direct.values.size(), bulk.values.size());
    for (size_t i = 0; i < direct.values.size(); ++i)
        EXPECT_EQ(direct.values[i], bulk.values[i]) << char('A' + i % 7) << (i / 7 + 1);
    EXPECT_EQ(direct.colours, bulk.colours);
    EXPECT_EQ(direct.selection, bulk.selection);
    // Index 7 * 14 + 2 is row 15, column C, where the list held =1+1. The colour at index 6 is
    // that of row 7, which the run marks with 6.
    EXPECT_EQ(direct.values[7 * 14 + 2], u"015") << "a formula written over becomes text";
    EXPECT_EQ(direct.colours[6], 6);

    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.string());
        auto workbook = inspect(copy);
        auto sheet = workbook->sheet(source);
        EXPECT_EQ(
            Reference<css::container::XIndexAccess>(notesOf(*sheet), UNO_QUERY_THROW)->getCount(),
            2);
        Reference<css::sheet::XSheetAnnotationAnchor> c10(sheet->uno()->getCellByPosition(2, 9),
                                                          UNO_QUERY_THROW);
        EXPECT_EQ(
            Reference<css::text::XSimpleText>(c10->getAnnotation(), UNO_QUERY_THROW)->getString(),
            "keep");
    }
}

}  // namespace
}  // namespace mailora::testing
