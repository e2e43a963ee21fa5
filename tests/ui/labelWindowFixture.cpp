/*
 * Supplies the label window tests with a worksheet in memory and searches what they print. The
 * constructor binds the sheet and writes the headings to row 1, fillRows adds recipients below
 * them, and printed and header look through the texts of one recording surface by job number.
 */
#include "tests/ui/labelWindowFixture.h"

namespace mailora::testing {

labels::PrintSurface* RecordingDestination::open(QWidget*, Prompter&) {
    // Every run gets the same surface, which the destination keeps owning, so texts and job
    // numbers carry on across runs.
    ++opened;
    return surface.get();
}

LabelWindowTest::LabelWindowTest() {
    host.openWorkbook("recipients.xlsx");
    host.bindWorksheet(u"원본");
    const char16_t* headings[] = {u"성명", u"직함", u"우편번호", u"주소", u"상세주소", u"메모"};
    for (char c = 'A'; c <= 'F'; ++c) host.put({c, 1}, headings[c - 'A']);
}

void LabelWindowTest::fillRows(int count) {
    for (int row = 2; row < count + 2; ++row) {
        const std::u16string n = QString::number(row).toStdU16String();
        host.put({'A', row}, u"이름" + n);
        host.put({'B', row}, u"부장");
        host.put({'C', row}, u"100-" + QString::number(100 + row).toStdU16String());
        host.put({'D', row}, u"주소" + n);
        host.put({'E', row}, u"상세" + n);
        host.put({'F', row}, u"메모" + n);
    }
}

std::vector<labels::RecordingSurface::PrintedText> LabelWindowTest::printed(
    int job, const QString& start) const {
    std::vector<labels::RecordingSurface::PrintedText> found;
    for (const auto& text : destination.surface->texts()) {
        // A prefix can match several rows: from row 20 on, a search ending in 2 finds those rows
        // as well.
        if (text.job == job && text.text.startsWith(start)) found.push_back(text);
    }
    return found;
}

QString LabelWindowTest::header(int job) const {
    for (const auto& text : destination.surface->texts()) {
        if (text.job == job && text.y == 0 && text.text.contains(QStringLiteral(" / ")))
            return text.text;
    }
    return {};
}

}  // namespace mailora::testing
