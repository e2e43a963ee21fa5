/*
 * Builds a flat OpenDocument spreadsheet as one string in memory and then writes it to disk in one
 * go. writeFlatWorkbook lays down the fixed head, walks sheets, rows and cells in order, and
 * closes the elements it opened; cellXml renders a cell and escaped makes the caller's strings fit
 * for XML. No row or cell carries an address in the output, so its position alone decides where it
 * lands.
 */
#include "tests/support/flatWorkbook.h"

#include <fstream>
#include <stdexcept>

namespace mailora::testing {

namespace {

// Serves attribute values and element text alike, which is why the quote is replaced too: a
// formula such as of:=IF([.H2]="";"";[.H2]) would otherwise end its attribute at the first quote.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string cellXml(const FlatCell& cell) {
    // An empty cell still needs its element, or the cells after it would move one column to the
    // left.
    if (cell.text.empty() && cell.formula.empty()) return "<table:table-cell/>";
    std::string xml = "<table:table-cell";
    if (!cell.formula.empty()) xml += " table:formula=\"" + escaped(cell.formula) + "\"";
    xml += " office:value-type=\"string\" office:string-value=\"" + escaped(cell.text) + "\">";
    // A formula whose shown result is empty keeps its empty string-value but gets no paragraph.
    if (!cell.text.empty()) xml += "<text:p>" + escaped(cell.text) + "</text:p>";
    return xml + "</table:table-cell>";
}

}  // namespace

FlatRow textRow(const std::vector<std::string>& texts, int repeated) {
    FlatRow row;
    row.repeated = repeated;
    for (const std::string& text : texts) row.cells.push_back({text, ""});
    return row;
}

void writeFlatWorkbook(const std::filesystem::path& path, const std::vector<FlatSheet>& sheets) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" office:version=\"1.3\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
        "<office:automatic-styles><style:style style:name=\"hidden\" style:family=\"table\">"
        "<style:table-properties table:display=\"false\"/></style:style>"
        "</office:automatic-styles><office:body><office:spreadsheet>";
    for (const FlatSheet& sheet : sheets) {
        xml += "<table:table table:name=\"" + escaped(sheet.name) + "\"";
        if (sheet.protectedSheet) xml += " table:protected=\"true\"";
        // Refers to the style declared in the head, whose table:display is false; the head
        // declares it even when no sheet uses it.
        if (sheet.hidden) xml += " table:style-name=\"hidden\"";
        xml += ">";
        for (const FlatRow& row : sheet.rows) {
            xml += "<table:table-row";
            // With repeated = 5 one element stands for five rows, so the next FlatRow begins five
            // rows further down.
            if (row.repeated > 1)
                xml += " table:number-rows-repeated=\"" + std::to_string(row.repeated) + "\"";
            xml += ">";
            for (const FlatCell& cell : row.cells) xml += cellXml(cell);
            xml += "</table:table-row>";
        }
        xml += "</table:table>";
    }
    xml += "</office:spreadsheet></office:body></office:document>\n";
    std::ofstream out(path, std::ios::binary);
    out << xml;
    // A file that could not be opened ends here too, because writing to an unopened stream leaves
    // it failed.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace mailora::testing
