#include "tools/labelprint/labelPrintRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/failure.h"
#include "labels/imageSurface.h"
#include "labels/initialiseLabelFormats.h"
#include "labels/labelAddressCheck.h"
#include "labels/labelFonts.h"
#include "labels/labelFormat.h"
#include "labels/labelNumbers.h"
#include "labels/labelPageRows.h"
#include "labels/labelPrintRun.h"
#include "labels/labelTexts.h"
#include "labels/pdfDocumentSurface.h"
#include "labels/printerSurface.h"
#include "labels/qcPrinter.h"
#include "tools/common/messageLanguage.h"
#include "tools/labelprint/labelFormatChoice.h"
#include "tools/labelprint/recipientsFile.h"
#include "tools/labelprint/workbookRecipients.h"

namespace mailora::labelprint {
namespace {

using labels::formatSlotCount;
using labels::LabelEngineState;
using labels::qcPrinter;

// Gives a temporary by value: a c_str() taken from it inside a printf argument stays valid until
// that call returns, but must not be stored.
std::string utf8(const QString& text) {
    return text.toStdString();
}

void listFormats(LabelEngineState& state) {
    // The formats must be set up in the state first, because the lines below are built from it.
    labels::initialiseLabelFormats(state);
    for (const QString& line : formatListLines(state)) std::printf("%s\n", utf8(line).c_str());
}

// Margins given on the command line go into the active record (in this run only), so that a
// margin of 0 is one and not the engine's "take the record's".
void overrideMargins(LabelEngineState& state, const LabelPrintOptions& options) {
    if (!options.topMargin && !options.leftMargin) return;
    QStringList fields = labels::splitLabelFormat(labels::activeRecord(state));
    // The fields are written by index below, so a record with any other number of fields is left
    // as it is.
    if (fields.size() != labels::labelFormatFieldCount) return;
    if (options.topMargin)
        fields[labels::recordField::topMargin] =
            labels::shortestNumberText(static_cast<float>(*options.topMargin));
    if (options.leftMargin)
        fields[labels::recordField::leftMargin] =
            labels::shortestNumberText(static_cast<float>(*options.leftMargin));
    // The changed record replaces the active one, so every later parse of the active record sees
    // the new margins. The product slot's record has a setter of its own and is not addressed by
    // slot number.
    const QString record = labels::joinLabelFormat(fields);
    if (state.ActiveLabelFormat == labels::productSlot) {
        state.formats.setProductRecord(record);
    } else {
        state.formats.setRecord(state.ActiveLabelFormat, record);
    }
}

// Page options as the print dialog takes them from the chosen format, unless given.
void setPageOptions(qcPrinter& engine, const LabelPrintOptions& options) {
    // Must come before the parse below: the margins copied into the state further down are then
    // the overridden ones.
    overrideMargins(engine.state(), options);
    const labels::LabelFormat format =
        labels::LabelFormat::parse(labels::activeRecord(engine.state()));
    // An honorific given on the command line is passed on as it is, even when empty; only an empty
    // one from the format is turned into noHonorific.
    engine.Hoching(options.honorific.value_or(format.honorific.isEmpty() ? labels::noHonorific
                                                                         : format.honorific));
    engine.NameSpace(options.nameSpacing.value_or(format.nameSpace == 1) ? 1 : 0);
    engine.ZipcodeDash(options.dash.value_or(format.zipcodeDash == 1) ? 1 : 0);
    engine.ZipcodeSpace(options.spacing ? static_cast<float>(*options.spacing)
                                        : format.zipcodeSpace);
    engine.state().TopMargin = format.topMargin;
    engine.state().LeftMargin = format.leftMargin;
    engine.state().outlineLabels = options.outline;
}

// The file the page goes to must not be an input, and its folder must take it; a file made
// here to try is removed again.
void checkOutput(const QString& output, const LabelPrintOptions& options) {
    std::error_code error;
    // Compares the files themselves, so another spelling of the path or a link to the same file is
    // caught too. With the error code argument, an output that does not exist yet gives false
    // instead of an exception.
    if (std::filesystem::equivalent(std::filesystem::path(output.toStdString()),
                                    std::filesystem::path(options.recipients.toStdString()),
                                    error)) {
        throw Failure(failure::fileNotFound, "the output " + utf8(output) +
                                                 " is the recipients file: choose another file");
    }
    const QFileInfo info(output);
    if (!QFileInfo(info.absolutePath()).isDir()) {
        throw Failure(failure::fileNotFound,
                      "cannot write " + utf8(output) + ": the folder " +
                          utf8(QDir::toNativeSeparators(info.absolutePath())) + " does not exist");
    }
    if (info.isDir())
        throw Failure(failure::fileNotFound, "cannot write " + utf8(output) + ": it is a folder");
    // Append keeps the content of an existing file: WriteOnly alone would empty it, although a
    // later check may still stop the run. Whether it existed is asked before opening, since
    // opening creates it.
    QFile file(output);
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        throw Failure(failure::fileNotFound,
                      "cannot write " + utf8(output) + ": " + utf8(file.errorString()));
    }
    file.close();
    if (!existed) file.remove();
}

// The whole grid must lie on the page: the engine would leave out rows below it silently and
// draw columns past its edge.
void checkGridFitsThePage(const LabelEngineState& state, const labels::PrintSurface& surface) {
    const labels::LabelFormat format = labels::LabelFormat::parse(labels::activeRecord(state));
    // A margin of 0 in the state stands for the record's own, so the check measures with the value
    // the record holds.
    const double top = state.TopMargin == 0 ? format.topMargin : state.TopMargin;
    const double left = state.LeftMargin == 0 ? format.leftMargin : state.LeftMargin;
    // Margins are in millimetres and label sizes in twips, so only the margins are converted
    // before adding.
    const double right = left * labels::twipsPerMm + state.columns * double(format.labelWidth);
    const double bottom = top * labels::twipsPerMm + state.rows * double(format.labelHeight);
    // The grid must end 10 twips above the rounded page height: on a page 16837.8 twips high the
    // limit is 16838 - 10 = 16828, and a grid ending at 16830 is refused.
    const double lowestEnd = std::round(surface.pageHeight()) - 10;
    if (top >= 0 && left >= 0 && right <= surface.pageWidth() && bottom <= lowestEnd) return;
    const auto mm = [](double value) { return QString::number(value, 'f', 1).toStdString(); };
    throw Failure(failure::limitExceeded,
                  "the labels do not fit on the page: with a top margin of " + mm(top) +
                      " mm and a left margin of " + mm(left) + " mm the " +
                      std::to_string(state.columns) + " × " + std::to_string(state.rows) +
                      " grid reaches " + mm(bottom / labels::twipsPerMm) + " mm down and " +
                      mm(right / labels::twipsPerMm) + " mm across, on a page of " +
                      mm(surface.pageWidth() / labels::twipsPerMm) + " × " +
                      mm(surface.pageHeight() / labels::twipsPerMm) + " mm");
}

std::unique_ptr<labels::PrintSurface> makeSurface(const LabelPrintOptions& options) {
    // The printer wins over an image and an image over a PDF. printList names its output and its
    // destination in the same order, so the three must change together.
    if (options.printer) return std::make_unique<labels::PrinterSurface>();
    if (!options.png.isEmpty()) return std::make_unique<labels::ImageSurface>(150);
    return std::make_unique<labels::PdfDocumentSurface>(options.pdf);
}

// The first page printed goes to the file named; any later page p to that name with "-p" before
// the extension.
QString pageImageName(const QString& path, int page, int firstPage) {
    // With first page 2, "out/list.v2.png" takes page 2 itself and page 3 goes to
    // "out/list.v2-3.png": completeBaseName cuts off only the last extension.
    if (page == firstPage) return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-') +
           QString::number(page) + suffix;
}

// firstRow: the worksheet row of a workbook's first recipient (the row after its headings).
std::vector<Recipient> readList(const LabelPrintOptions& options, int& firstRow) {
    std::vector<Recipient> recipients = isWorkbook(options.recipients)
                                            ? readWorkbookRecipients(options.recipients, &firstRow)
                                            : readRecipients(options.recipients);
    if (options.skipFirstLine && !recipients.empty()) recipients.erase(recipients.begin());
    if (recipients.empty())
        throw Failure(failure::badFileFormat, utf8(options.recipients) + " lists no recipient");
    // Lines read as names alone (the fields separated by something else than a tab) would print
    // pages of empty labels.
    const bool anyLabel = std::any_of(recipients.begin(), recipients.end(), [](const auto& r) {
        return !r[postcode].trimmed().isEmpty() || !r[address].trimmed().isEmpty() ||
               !r[detail].trimmed().isEmpty();
    });
    if (!anyLabel) {
        if (isWorkbook(options.recipients))
            throw Failure(failure::badFileFormat,
                          "no label read from " + utf8(options.recipients) +
                              ": no row has a postcode or an address in the columns its "
                              "headings name (such as 우편번호, 주소, 상세주소)");
        throw Failure(failure::badFileFormat,
                      "no label read from " + utf8(options.recipients) +
                          ": no line has a postcode or an address in its tab-separated fields "
                          "(name, title, postcode, address, detailed address, memo); fields "
                          "separated by commas or semicolons are not read: separate them with "
                          "tabs, or name the file .csv with headings such as 성명, 우편번호, "
                          "주소, 상세주소");
    }
    return recipients;
}

// The count of labels whose address or detail loses lines, before the run, as the print dialog
// asks: first is the first such label's line (a file) or row (a workbook).
void warnCutAddresses(const labels::CutAddresses& cut, bool workbook, int first) {
    if (cut.count == 0) return;
    const cli::Wording words(cli::koreanMessages());
    const QString warning =
        workbook ? QString::fromUtf8(words("the address of %1 labels does not fit its box even "
                                           "at the smallest size and is cut (first: row %2)",
                                           "라벨 %1개의 주소가 칸에 다 들어가지 않아 잘립니다 "
                                           "(처음: %2행)"))
                 : QString::fromUtf8(words("the address of %1 labels does not fit its box even "
                                           "at the smallest size and is cut (first: line %2)",
                                           "라벨 %1개의 주소가 칸에 다 들어가지 않아 잘립니다 "
                                           "(처음: %2번째 줄)"));
    std::fprintf(stderr, "mailora-labels: %s\n", utf8(warning.arg(cut.count).arg(first)).c_str());
}

// Each cut label's line (%1 its line or row, %2 its name): its address lost its last lines to the
// wrap and the smallest size, or another of its texts crossed the label's edge and was cut there.
struct CutLines {
    QString address;
    QString edge;
};

CutLines cutLinesFor(bool workbook) {
    const cli::Wording words(cli::koreanMessages());
    if (workbook)
        return {QString::fromUtf8(words("row %1 (%2): the address's last lines are left out",
                                        "%1행 (%2): 주소의 마지막 줄이 빠졌습니다")),
                QString::fromUtf8(words("row %1 (%2): a text is cut at the label's edge",
                                        "%1행 (%2): 라벨 가장자리에서 글자가 잘렸습니다"))};
    return {QString::fromUtf8(words("line %1 (%2): the address's last lines are left out",
                                    "%1번째 줄 (%2): 주소의 마지막 줄이 빠졌습니다")),
            QString::fromUtf8(words("line %1 (%2): a text is cut at the label's edge",
                                    "%1번째 줄 (%2): 라벨 가장자리에서 글자가 잘렸습니다"))};
}

// The closing line: where the pages went, which of them, how many labels, in which format.
void reportPrinted(const LabelPrintOptions& options, const LabelEngineState& state,
                   const std::vector<Recipient>& recipients, const labels::LabelPageRange& range,
                   int pageTotal, int perPage) {
    const cli::Wording words(cli::koreanMessages());
    QString destination = QString::fromUtf8(words("the default printer", "기본 프린터"));
    if (!options.png.isEmpty()) {
        destination = options.png;
    } else if (!options.printer) {
        destination = options.pdf;
    }
    int printed = 0;
    const size_t end = std::min(recipients.size(), static_cast<size_t>(range.last) * perPage);
    for (size_t i = static_cast<size_t>(range.first - 1) * perPage; i < end; ++i)
        printed += !recipients[i][address].isEmpty();
    const QString chosen = labels::formatName(labels::activeRecord(state));
    const QString pages =
        range.first == range.last
            ? QString::fromUtf8(words("page %1", "%1쪽")).arg(range.first)
            : QString::fromUtf8(words("pages %1-%2", "%1-%2쪽")).arg(range.first).arg(range.last);
    const QString line = QString::fromUtf8(words("%1: %2 of %3, %4 labels in format %5",
                                                 "%1: 전체 %3쪽 중 %2, 라벨 %4장, 형식 %5"))
                             .arg(destination, pages)
                             .arg(pageTotal)
                             .arg(printed)
                             .arg(chosen);
    std::printf("%s\n", utf8(line).c_str());
}

int printList(const LabelPrintOptions& options) {
    int firstRow = labels::firstLabelRow;
    const std::vector<Recipient> recipients = readList(options, firstRow);
    if (!options.printer) checkOutput(options.png.isEmpty() ? options.pdf : options.png, options);
    auto surface = makeSurface(options);
    qcPrinter engine(*surface);
    engine.Paper(options.plainPaper ? labels::plainPaper : labels::stickerPaper);
    chooseLabelFormat(engine.state(), options.format);
    const int perPage = engine.state().columns * engine.state().rows;
    if (perPage == 0) {
        throw Failure(failure::usageError,
                      "no label format matches \"" + utf8(options.format) + "\"");
    }
    setPageOptions(engine, options);
    checkGridFitsThePage(engine.state(), *surface);
    labels::checkLabelFonts(labels::LabelFormat::parse(labels::activeRecord(engine.state())));

    // The list stands in rows 2 on of the worksheet, as the print dialog counts them.
    const int lastRow = static_cast<int>(recipients.size()) + 1;
    const int pageTotal = labels::labelPageTotal(lastRow, perPage);
    if (options.lastPage < 0) {
        const cli::Wording words(cli::koreanMessages());
        std::printf("%s\n", words("nothing to print: the last page is below the first",
                                  "인쇄할 쪽이 없습니다: 마지막 쪽이 첫 쪽보다 앞입니다"));
        return 0;
    }
    if (options.firstPage > pageTotal) {
        throw Failure(failure::limitExceeded, "page " + std::to_string(options.firstPage) +
                                                  " is past the last page (" +
                                                  std::to_string(pageTotal) + ")");
    }
    const labels::LabelPageRange range{
        options.firstPage,
        options.lastPage == 0 ? pageTotal : std::min(options.lastPage, pageTotal)};
    // Each image is written as its page ends, so a long list holds one page at a time.
    int imagePage = range.first;
    if (auto* images = dynamic_cast<labels::ImageSurface*>(surface.get())) {
        images->setPageSink([&](const QImage& image) {
            const QString file = pageImageName(options.png, imagePage, range.first);
            if (!image.save(file, "PNG"))
                throw Failure(failure::fileNotFound, "cannot write " + utf8(file));
            ++imagePage;
        });
    }
    const auto rowTexts = [&](int row) {
        const size_t index = static_cast<size_t>(row - labels::firstLabelRow);
        if (row < labels::firstLabelRow || index >= recipients.size()) return labels::LabelTexts{};
        return labels::labelTextsOfRow([&](int column) { return recipients[index][column - 'A']; });
    };
    // A file's recipients are named by their line from 1, a workbook's by their worksheet row.
    const bool workbook = isWorkbook(options.recipients);
    const int firstNumber = (workbook ? firstRow : 1) + (options.skipFirstLine ? 1 : 0);
    const labels::LabelFormat format =
        labels::LabelFormat::parse(labels::activeRecord(engine.state()));
    // Before the run, as the print dialog asks: the labels whose address or detail loses lines.
    // Fonts measure alike on every painting surface; nothing is painted on this one.
    labels::ImageSurface measuring(72);
    const labels::CutAddresses cut = labels::labelsWithCutAddress(
        rowTexts, range, perPage, lastRow, format.fields[labels::LabelField::Addr1],
        format.fields[labels::LabelField::Addr2], engine.state().lineGap, measuring);
    warnCutAddresses(cut, workbook, cut.firstRow - labels::firstLabelRow + firstNumber);
    const CutLines cutLines = cutLinesFor(workbook);
    const auto reportCuts = [&](int page) {
        const size_t first = static_cast<size_t>(page - 1) * perPage;
        for (const int slot : engine.state().cutSlots) {
            const size_t index = first + slot - 1;
            if (index >= recipients.size()) continue;
            const bool linesLeftOut = labels::labelAddressCut(
                rowTexts(static_cast<int>(index) + labels::firstLabelRow),
                format.fields[labels::LabelField::Addr1], format.fields[labels::LabelField::Addr2],
                engine.state().lineGap, measuring);
            const QString line = (linesLeftOut ? cutLines.address : cutLines.edge)
                                     .arg(static_cast<int>(index) + firstNumber)
                                     .arg(recipients[index][name]);
            std::fprintf(stderr, "mailora-labels: %s\n", utf8(line).c_str());
        }
    };
    const labels::LabelRunResult result =
        labels::printLabelPages(engine, rowTexts, range, pageTotal, reportCuts);
    if (auto* pdf = dynamic_cast<labels::PdfDocumentSurface*>(surface.get())) pdf->close();
    if (result.problem) {
        throw Failure(result.problem->code,
                      "page " + std::to_string(*result.failedPage) + ": " + result.problem->text);
    }

    reportPrinted(options, engine.state(), recipients, range, pageTotal, perPage);
    return 0;
}

}  // namespace

int runLabelPrint(const LabelPrintOptions& options) {
    try {
        if (options.listFormats) {
            listFormats(labels::processLabelEngineState());
            return 0;
        }
        return printList(options);
    } catch (const Failure& failure) {
        // A usage error goes the tools' one way: the reason with the usage.
        if (failure.code() == failure::usageError) throw;
        std::fprintf(stderr, "mailora-labels: %s (%d)\n", failure.what(), failure.number());
        return 1;
    }
}

}  // namespace mailora::labelprint
