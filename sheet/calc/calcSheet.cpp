/*
 * Reads and writes one worksheet by turning 1-based rows and column letters into the office's
 * 0-based positions. Values of a column, row or block travel as one data array, while formulas and
 * notes are located by content queries and fills are set as a property. A block write that must be
 * undoable first passes through prepareUndoableWrite, and goes cell by cell through writeCell when
 * that refuses. The object holds no cell data of its own, so a read shows the sheet as it stands
 * at that moment. The document reference serves fill alone, which needs it to create a container
 * of ranges.
 */
#include "sheet/calc/calcSheet.h"

#include <algorithm>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetAnnotation.hpp>
#include <com/sun/star/sheet/XSheetAnnotationAnchor.hpp>
#include <com/sun/star/sheet/XSheetAnnotations.hpp>
#include <com/sun/star/sheet/XSheetAnnotationsSupplier.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XProtectable.hpp>

#include "base/failure.h"
#include "engine/statusMarks.h"
#include "sheet/calc/palette.h"
#include "sheet/calc/unoText.h"

namespace mailora::calc {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

namespace {

constexpr sal_Int32 transparent = -1;  // CellBackColor of a cell without fill

// Marks the rows that a content query finds within one column read from row 1.
void markRows(const Reference<css::sheet::XCellRangesQuery>& query, sal_Int16 flags,
              std::vector<bool>& rows) {
    // The addresses are 0-based sheet positions. Because the column was read from row 1, they
    // double as indexes into rows: a block with StartRow 4 and EndRow 6 sets rows[4] to rows[6],
    // which are sheet rows 5 to 7.
    const auto found = query->queryContentCells(flags)->getRangeAddresses();
    // One address can span several neighbouring rows, so its whole span is walked. The size check
    // keeps the index inside the vector, so the caller must size rows before the call.
    for (const auto& address : found)
        for (sal_Int32 r = address.StartRow; r <= address.EndRow; ++r)
            if (r < static_cast<sal_Int32>(rows.size())) rows[r] = true;
}

// Calc's undo of setDataArray puts back only the cells that held something before: it clears
// nothing first, so the values written into empty cells stay. A copy of the range onto itself,
// recorded just before, is undone just after it and restores the whole range as it was. A range
// that cuts a merged area cannot be copied: false, and its cells are written one by one.
bool prepareUndoableWrite(const Reference<css::sheet::XSpreadsheet>& sheet,
                          const Reference<css::table::XCellRange>& range) {
    // Kept to compare with the cursor's address once merged areas have been taken in.
    const auto address =
        Reference<css::sheet::XCellRangeAddressable>(range, UNO_QUERY_THROW)->getRangeAddress();
    // The cursor starts on exactly the given range. Despite its name, collapseToMergedArea grows
    // it until it contains the merged areas it touches.
    const auto cursor =
        sheet->createCursorByRange(Reference<css::sheet::XSheetCellRange>(range, UNO_QUERY_THROW));
    cursor->collapseToMergedArea();
    const auto merged =
        Reference<css::sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)->getRangeAddress();
    // An edge that moved means a merged area sticks out of the range. For A3:A5 with A5:B5 merged,
    // the cursor grows to A3:B5, EndColumn is 1 instead of 0, and the answer is false.
    if (merged.StartColumn != address.StartColumn || merged.StartRow != address.StartRow ||
        merged.EndColumn != address.EndColumn || merged.EndRow != address.EndRow)
        return false;
    // The destination is the range's own top left cell, so the copy lands on its source and
    // changes no content.
    css::table::CellAddress start;
    start.Sheet = address.Sheet;
    start.Column = address.StartColumn;
    start.Row = address.StartRow;
    // Must run before the caller's setDataArray: the copy has to record the cells as they were,
    // not the new values.
    Reference<css::sheet::XCellRangeMovement>(sheet, UNO_QUERY_THROW)->copyRange(start, address);
    return true;
}

}  // namespace

// The document must be the one that holds the sheet, because fill addresses ranges by sheet
// position inside it.
CalcSheet::CalcSheet(Reference<css::sheet::XSpreadsheet> sheet,
                     Reference<css::lang::XMultiServiceFactory> document)
    : sheet_(std::move(sheet)), document_(std::move(document)) {}

// A one-cell rectangle, both corners being the same position: C7 becomes column 2, row 6.
Reference<css::table::XCellRange> CalcSheet::range(Cell cell) const {
    checkCell(cell);
    return sheet_->getCellRangeByPosition(cell.columnIndex(), cell.row - 1, cell.columnIndex(),
                                          cell.row - 1);
}

// Covers the full height of the sheet, not just its used rows. Row 1 is enough for the check
// because the letter is the only part the caller chooses.
Reference<css::table::XCellRange> CalcSheet::column(ColumnCode column) const {
    checkCell(Cell{column, 1});
    const sal_Int32 c = column - 'A';
    return sheet_->getCellRangeByPosition(c, 0, c, maxSheetRow - 1);
}

bool CalcSheet::isProtected() const {
    return Reference<css::util::XProtectable>(sheet_, UNO_QUERY_THROW)->isProtected();
}

bool CalcSheet::isHidden() const {
    // Starts as true so that a property value that is not a boolean leaves the sheet counted as
    // visible.
    bool visible = true;
    Reference<css::beans::XPropertySet>(sheet_, UNO_QUERY_THROW)->getPropertyValue("IsVisible") >>=
        visible;
    return !visible;
}

// Passing false moves the cursor to the last used cell instead of stretching it there, so its
// address is that one cell. An end at index 0 becomes row 1, hence the result is at least 1.
int CalcSheet::usedEndRow() const {
    Reference<css::sheet::XSheetCellCursor> cursor = sheet_->createCursor();
    Reference<css::sheet::XUsedAreaCursor>(cursor, UNO_QUERY_THROW)->gotoEndOfUsedArea(false);
    return Reference<css::sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)
               ->getRangeAddress()
               .EndRow +
           1;
}

// Works as usedEndRow does, taking the column of the same last cell: index 3 (D) gives 4.
int CalcSheet::usedEndColumn() const {
    Reference<css::sheet::XSheetCellCursor> cursor = sheet_->createCursor();
    Reference<css::sheet::XUsedAreaCursor>(cursor, UNO_QUERY_THROW)->gotoEndOfUsedArea(false);
    return Reference<css::sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)
               ->getRangeAddress()
               .EndColumn +
           1;
}

// One data array supplies texts and number marks, then two content queries supply formula and note
// marks, which the array cannot show. The vectors all have one entry per row, with sheet row n at
// index n - 1.
SheetCache::Column CalcSheet::readColumn(ColumnCode column, int lastRow) const {
    checkCell(Cell{column, lastRow});
    const sal_Int32 c = column - 'A';
    auto range = sheet_->getCellRangeByPosition(c, 0, c, lastRow - 1);
    const auto data = Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->getDataArray();
    SheetCache::Column out;
    out.values.reserve(data.getLength());
    out.number.reserve(data.getLength());
    for (const auto& row : data) {
        // The range is one column wide, so each row of the array has a single element.
        out.values.push_back(cellText(row[0]));
        // Decided by the type the office returns, not by the look of the text: the number 12
        // arrives as a double and is marked, while the text "12" is not. A formula with a numeric
        // result is marked as well.
        out.number.push_back(row[0].getValueTypeClass() == css::uno::TypeClass_DOUBLE);
    }
    // Filled to full length before the query, because markRows ignores rows beyond the vector's
    // size and would mark nothing in an empty one.
    out.formula.assign(out.values.size(), false);
    std::vector<bool> note(out.values.size(), false);
    Reference<css::sheet::XCellRangesQuery> query(range, UNO_QUERY_THROW);
    markRows(query, css::sheet::CellFlags::FORMULA, out.formula);
    markRows(query, css::sheet::CellFlags::ANNOTATION, note);
    // A bulk write would turn a formula into text just as a single one does, but a formula's
    // result may equal what is written, so formulas are always written one by one.
    out.oneByOne.resize(out.values.size());
    // Notes count here because a bulk write would drop them. A plain cell without a note stays
    // false and may be part of a run.
    for (size_t r = 0; r < out.values.size(); ++r) out.oneByOne[r] = note[r] || out.formula[r];
    return out;
}

// Two ends can differ: with text last in row 7 and a formula showing nothing in row 9, textRow is
// 7 and contentRow 9.
ColumnEnd CalcSheet::columnEnd(ColumnCode column) const {
    const int used = usedEndRow();
    checkCell(Cell{column, used});
    const sal_Int32 c = column - 'A';
    auto range = sheet_->getCellRangeByPosition(c, 0, c, used - 1);
    const auto data = Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->getDataArray();
    ColumnEnd end;
    // Searched from the bottom, so the first text met is the last one in the column. Here r is a
    // 1-based row, hence data[r - 1]; a column without text leaves textRow at its initial value.
    for (sal_Int32 r = data.getLength(); r >= 1; --r)
        if (!cellText(data[r - 1][0]).empty()) {
            end.textRow = r;
            break;
        }
    // A formula that shows nothing is content below the last text.
    end.contentRow = end.textRow;
    // The data array gives only a formula's result, so formulas that show nothing have to be found
    // by a query.
    const auto formulas = Reference<css::sheet::XCellRangesQuery>(range, UNO_QUERY_THROW)
                              ->queryContentCells(css::sheet::CellFlags::FORMULA)
                              ->getRangeAddresses();
    // EndRow is 0-based, so 8 stands for row 9. Taking the maximum keeps formulas above the last
    // text from lowering the end.
    for (const auto& address : formulas)
        end.contentRow = std::max(end.contentRow, static_cast<int>(address.EndRow) + 1);
    return end;
}

std::optional<CalcSheet::LongText> CalcSheet::firstTextLongerThan(int limit) const {
    const int rows = usedEndRow(), columns = usedEndColumn();
    // In slices of rows, so that a large sheet is not copied whole at once.
    constexpr int slice = 4096;
    // Both bounds of a slice are inclusive and 0-based: 5000 rows are read as 0 to 4095 and then
    // 4096 to 4999.
    for (int first = 0; first < rows; first += slice) {
        const int last = std::min(rows, first + slice) - 1;
        const auto data =
            Reference<css::sheet::XCellRangeData>(
                sheet_->getCellRangeByPosition(0, first, columns - 1, last), UNO_QUERY_THROW)
                ->getDataArray();
        for (sal_Int32 r = 0; r < data.getLength(); ++r) {
            for (sal_Int32 c = 0; c < data[r].getLength(); ++c) {
                rtl::OUString text;
                // The extraction fails for a number, so numbers are passed over whatever their
                // length. The row index counts within the slice, so first is added: index 3 of the
                // second slice is sheet row index 4099.
                if ((data[r][c] >>= text) && text.getLength() > limit)
                    return LongText{c, first + r, static_cast<int>(text.getLength())};
            }
        }
    }
    return std::nullopt;
}

// Read through the data array and cellText, as readColumn does, so both give the same text for a
// cell.
Text CalcSheet::readCell(Cell cell) const {
    const auto data =
        Reference<css::sheet::XCellRangeData>(range(cell), UNO_QUERY_THROW)->getDataArray();
    return cellText(data[0][0]);
}

// Empty cells keep their place in the result: last 'D' gives four texts, with column C at index 2.
std::vector<Text> CalcSheet::readRow(int row, ColumnCode last) const {
    checkCell(Cell{last, row});
    const auto data =
        Reference<css::sheet::XCellRangeData>(
            sheet_->getCellRangeByPosition(0, row - 1, last - 'A', row - 1), UNO_QUERY_THROW)
            ->getDataArray();
    std::vector<Text> values;
    values.reserve(static_cast<size_t>(last - 'A' + 1));
    for (const Any& cell : data[0]) values.push_back(cellText(cell));
    return values;
}

void CalcSheet::writeRun(const SheetCache::ValueRun& run, bool undoable) const {
    // The last row is inclusive: three values from row 5 end at row 7. The run must hold at least
    // one value, or the last row would fall before the first.
    const int last = run.firstRow + static_cast<int>(run.values.size()) - 1;
    checkCell(Cell{run.column, run.firstRow});
    checkCell(Cell{run.column, last});
    const sal_Int32 c = run.column - 'A';
    const auto target = sheet_->getCellRangeByPosition(c, run.firstRow - 1, c, last - 1);
    // Comes before the bulk write, as the recorded copy must hold the old content. On false the
    // same values go out singly and the bulk write is skipped.
    if (undoable && !prepareUndoableWrite(sheet_, target)) {
        for (size_t i = 0; i < run.values.size(); ++i)
            writeCell(Cell{run.column, run.firstRow + static_cast<int>(i)}, run.values[i]);
        return;
    }
    // setDataArray demands the exact shape of its target, here one inner sequence of one cell for
    // each row.
    Sequence<Sequence<Any>> rows(static_cast<sal_Int32>(run.values.size()));
    auto* out = rows.getArray();
    for (size_t i = 0; i < run.values.size(); ++i) {
        out[i] = Sequence<Any>(1);
        // Handed over as a string even if it looks like a number, so leading zeros survive.
        out[i].getArray()[0] <<= toUno(run.values[i]);
    }
    Reference<css::sheet::XCellRangeData>(target, UNO_QUERY_THROW)->setDataArray(rows);
}

void CalcSheet::writeRows(int firstRow, const std::vector<std::vector<Text>>& rows,
                          bool undoable) const {
    if (rows.empty()) return;
    // Starts at 1 so that rows without a single text still give a valid one-column rectangle.
    size_t width = 1;
    // The widest row sets the width: rows of 2, 4 and 1 texts give 4, so the block reaches column
    // D.
    for (const auto& row : rows) width = std::max(width, row.size());
    const int last = firstRow + static_cast<int>(rows.size()) - 1;
    checkCell(Cell{static_cast<char>('A' + width - 1), firstRow});
    checkCell(Cell{'A', last});
    const auto target = sheet_->getCellRangeByPosition(0, firstRow - 1,
                                                       static_cast<sal_Int32>(width - 1), last - 1);
    // The fallback walks the same full rectangle as the bulk write, so cells beyond a short row's
    // end are cleared there too.
    if (undoable && !prepareUndoableWrite(sheet_, target)) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < width; ++c)
                writeCell(Cell{static_cast<char>('A' + c), firstRow + static_cast<int>(r)},
                          c < rows[r].size() ? rows[r][c] : Text());
        return;
    }
    Sequence<Sequence<Any>> data(static_cast<sal_Int32>(rows.size()));
    auto* out = data.getArray();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Short rows are padded with empty text, because every inner sequence must be as wide as
        // the target. Old content under the padding is therefore replaced, not kept.
        out[i] = Sequence<Any>(static_cast<sal_Int32>(width));
        auto* cells = out[i].getArray();
        for (size_t c = 0; c < width; ++c)
            cells[c] <<= toUno(c < rows[i].size() ? rows[i][c] : Text());
    }
    Reference<css::sheet::XCellRangeData>(target, UNO_QUERY_THROW)->setDataArray(data);
}

void CalcSheet::clearAll() const {
    using namespace css::sheet::CellFlags;
    // The flags go beyond values and notes: direct formatting, cell styles and drawn objects are
    // removed too.
    Reference<css::sheet::XSheetOperation>(sheet_, UNO_QUERY_THROW)
        ->clearContents(VALUE | DATETIME | STRING | ANNOTATION | FORMULA | HARDATTR | STYLES |
                        OBJECTS | EDITATTR | FORMATTED);
}

void CalcSheet::writeCell(Cell cell, const Text& text) const {
    if (text.empty()) {
        using namespace css::sheet::CellFlags;
        // ANNOTATION and the formatting flags are left out on purpose of keeping the note and the
        // fill.
        Reference<css::sheet::XSheetOperation>(range(cell), UNO_QUERY_THROW)
            ->clearContents(VALUE | DATETIME | STRING | FORMULA);
        return;
    }
    // setString stores its argument literally, whereas setFormula would interpret it: "=A1" and
    // "007" stay as typed.
    Reference<css::text::XText>(sheet_->getCellByPosition(cell.columnIndex(), cell.row - 1),
                                UNO_QUERY_THROW)
        ->setString(toUno(text));
}

// Stores a real number, so readColumn marks the cell in number, unlike one filled by writeCell.
void CalcSheet::writeNumber(Cell cell, double number) const {
    checkCell(cell);
    sheet_->getCellByPosition(cell.columnIndex(), cell.row - 1)->setValue(number);
}

void CalcSheet::fill(int colorIndex, const std::vector<SheetCache::ColumnRange>& ranges) const {
    if (ranges.empty()) return;
    checkColorIndex(colorIndex);
    const auto colour = paletteColour(colorIndex);
    // Stands either for one range or for a container of many, so the property calls at the end are
    // the same for both.
    Reference<css::beans::XPropertySet> target;
    if (ranges.size() == 1) {
        const auto& r = ranges.front();
        checkCell(Cell{r.column, r.lastRow});
        target.set(sheet_->getCellRangeByPosition(r.column - 'A', r.firstRow - 1, r.column - 'A',
                                                  r.lastRow - 1),
                   UNO_QUERY_THROW);
    } else {
        // The sheet's position now: the user may have inserted or moved sheets since binding.
        const sal_Int16 index =
            Reference<css::sheet::XCellRangeAddressable>(sheet_, UNO_QUERY_THROW)
                ->getRangeAddress()
                .Sheet;
        Sequence<css::table::CellRangeAddress> addresses(static_cast<sal_Int32>(ranges.size()));
        auto* out = addresses.getArray();
        for (size_t i = 0; i < ranges.size(); ++i) {
            checkCell(Cell{ranges[i].column, ranges[i].lastRow});
            // Rows 2 to 9 of column B become column 1, rows 1 to 8 at the sheet's index.
            out[i] =
                css::table::CellRangeAddress(index, ranges[i].column - 'A', ranges[i].firstRow - 1,
                                             ranges[i].column - 'A', ranges[i].lastRow - 1);
        }
        Reference<css::sheet::XSheetCellRangeContainer> container(
            document_->createInstance("com.sun.star.sheet.SheetCellRanges"), UNO_QUERY_THROW);
        // False keeps the ranges as given instead of having the container join them.
        container->addRangeAddresses(addresses, false);
        target.set(container, UNO_QUERY_THROW);
    }
    // Without a colour the property goes back to its default instead of receiving a colour value.
    if (colour)
        target->setPropertyValue("CellBackColor", Any(static_cast<sal_Int32>(*colour)));
    else
        Reference<css::beans::XPropertyState>(target, UNO_QUERY_THROW)
            ->setPropertyToDefault("CellBackColor");
}

int CalcSheet::colorIndex(Cell cell) const {
    // Preset to transparent, so a property without a number reads as no fill.
    sal_Int32 colour = transparent;
    Reference<css::beans::XPropertySet>(range(cell), UNO_QUERY_THROW)
        ->getPropertyValue("CellBackColor") >>= colour;
    if (colour == transparent) return noFillIndex;
    // Users can pick colours outside the palette, so the index found may stand for a slightly
    // different colour than the cell's.
    return nearestColorIndex(static_cast<std::uint32_t>(colour));
}

Text CalcSheet::note(Cell cell) const {
    checkCell(cell);
    // Reached through the cell itself, which avoids searching the sheet's list of annotations for
    // its position.
    Reference<css::sheet::XSheetAnnotationAnchor> anchor(
        sheet_->getCellByPosition(cell.columnIndex(), cell.row - 1), UNO_QUERY_THROW);
    Reference<css::text::XSimpleText> text(anchor->getAnnotation(), UNO_QUERY_THROW);
    return fromUno(text->getString());
}

// Goes through writeNotes as a map of one entry, so single and multiple notes follow the same
// rules.
void CalcSheet::writeNote(Cell cell, const Text& text) const {
    writeNotes(cell.column, {{cell.row, text}});
}

std::vector<Text> CalcSheet::notes(ColumnCode column, int firstRow, int lastRow,
                                   const std::function<bool(int row)>& skip) const {
    checkCell(Cell{column, firstRow});
    checkCell(Cell{column, lastRow});
    // Entry 0 belongs to firstRow. A lastRow above firstRow gives size 0 and returns before a
    // range with crossed rows is asked for.
    std::vector<Text> out(static_cast<size_t>(std::max(0, lastRow - firstRow + 1)));
    if (out.empty()) return out;
    const sal_Int32 c = column - 'A';
    const auto found =
        Reference<css::sheet::XCellRangesQuery>(
            sheet_->getCellRangeByPosition(c, firstRow - 1, c, lastRow - 1), UNO_QUERY_THROW)
            ->queryContentCells(css::sheet::CellFlags::ANNOTATION)
            ->getRangeAddresses();
    // The query is 0-based and skip expects a 1-based row, hence r + 1. With firstRow 10, a note
    // in row 12 has r = 11 and lands in out[11 - 9], index 2.
    for (const auto& address : found)
        for (sal_Int32 r = address.StartRow; r <= address.EndRow; ++r)
            if (!skip || !skip(r + 1))
                out[static_cast<size_t>(r - (firstRow - 1))] = note(Cell{column, r + 1});
    return out;
}

void CalcSheet::writeNotes(ColumnCode column, const std::map<int, Text>& notes) const {
    if (notes.empty()) return;
    // All rows are checked before the first insertion, so a rejected row does not leave part of
    // the notes written.
    for (const auto& [row, text] : notes) checkCell(Cell{column, row});
    // Looked up at each call, as in fill, because the position changes when sheets are moved or
    // inserted.
    const sal_Int16 sheet = Reference<css::sheet::XCellRangeAddressable>(sheet_, UNO_QUERY_THROW)
                                ->getRangeAddress()
                                .Sheet;
    const auto annotations =
        Reference<css::sheet::XSheetAnnotationsSupplier>(sheet_, UNO_QUERY_THROW)->getAnnotations();
    const sal_Int32 c = column - 'A';
    for (const auto& [row, text] : notes)
        annotations->insertNew(css::table::CellAddress(sheet, c, row - 1), toUno(text));
}

}  // namespace mailora::calc
