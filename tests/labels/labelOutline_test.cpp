/*
 * Checks what is drawn and kept while label pages are printed. A recording surface stands in for
 * the printer and collects rectangles, texts and ended jobs, so positions can be compared with the
 * sheet's measures in twips, at 56.7 to the millimetre. The engine shares its state with the test,
 * which sets flags there and reads the stored cells back. The last test uses an image surface and
 * watches its pages leave.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "labels/imageSurface.h"
#include "labels/labelOutlinePage.h"
#include "labels/labelPageRows.h"
#include "labels/labelProducts.h"
#include "labels/labelTexts.h"
#include "labels/qcPrinter.h"
#include "labels/recordingSurface.h"
#include "tests/labels/labelTestSupport.h"

// Outlines at a label's own size, the numbered test page, the cap on field texts and image
// pages handed on one at a time.

namespace mailora::testing {
using namespace mailora::labels;
namespace {

// A4 in twips, 1440 to the inch: 210 mm by 297 mm.
constexpr double a4Width = 11906;
constexpr double a4Height = 16838;

const LabelProduct& ls3108() {
    // Takes the first match without a check, so the product must be in the list.
    return *findLabelProducts(QStringLiteral("LS-3108")).front();
}

TEST(LabelOutlinePage, EveryLabelGetsItsOutlineAndNumberAtTheSheetsPitch) {
    const LabelSheetGeometry sheet = productGeometry(ls3108());
    RecordingSurface page(a4Width, a4Height);
    printLabelOutlinePage(page, sheet, u("폼텍 LS-3108"));
    EXPECT_EQ(page.jobsEnded(), 1);
    ASSERT_EQ(page.rectangles().size(), 14u);
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        const auto& r = page.rectangles()[i];
        // Labels run along the rows: i = 3 is row 1, column 1, the right label of the second row.
        const int row = i / 2, column = i % 2;
        EXPECT_DOUBLE_EQ(r.x0, 4.7 * 56.7 + column * sheet.columnPitch);
        EXPECT_DOUBLE_EQ(r.y0, 13.8 * 56.7 + row * sheet.rowPitch);
        EXPECT_NEAR(r.x1 - r.x0, 99.1 * 56.7, 0.01);  // the label, not its pitch of 101.6 mm
        // 38.1 * 56.7 is 2160.27, so the half twip of tolerance also admits a height in whole
        // twips.
        EXPECT_NEAR(r.y1 - r.y0, 38.1 * 56.7, 0.5);
    }
    QStringList texts;
    for (const auto& t : page.texts()) texts << t.text;
    // The list is searched for whole texts, so a printed 11 cannot pass for a missing 1.
    for (int n = 1; n <= 14; ++n) EXPECT_TRUE(texts.contains(QString::number(n))) << n;
    EXPECT_TRUE(texts.contains(u("폼텍 LS-3108")));
    EXPECT_TRUE(texts.contains(u("위쪽 13.8 mm · 왼쪽 4.7 mm")));
}

TEST(LabelOutline, TheEngineOutlinesEveryLabelAtItsOwnSizeOnAnyPaper) {
    LabelEngineState state;
    RecordingSurface page(a4Width, a4Height);
    qcPrinter engine(state, page);
    const LabelProduct& p = ls3108();
    selectProductFormat(state, productFormatRecord(p, productGeometry(p)));
    engine.Paper(stickerPaper);
    engine.ExcutePrint();
    // The same page records both jobs, so it must be empty here for the later count of 14 to
    // belong to the second job alone.
    EXPECT_TRUE(page.rectangles().empty());

    // Set after the engine was built and still obeyed by the next print. Only label 1 gets a text,
    // yet all 14 are outlined.
    state.outlineLabels = true;
    engine.Addr1(1, QStringLiteral("A"));
    engine.ExcutePrint();
    ASSERT_EQ(page.rectangles().size(), 14u);
    const auto& second = page.rectangles()[1];
    // The second label begins one column pitch further right: 101.6 * 56.7 = 5760.72, taken as
    // 5761.
    EXPECT_NEAR(second.x0, 4.7 * 56.7 + 5761, 0.01);  // the margin is single precision
    EXPECT_NEAR(second.x1 - second.x0, 99.1 * 56.7, 0.01);
}

TEST(LabelFieldLimit, EveryFieldIsCutToTheLimitBeforeAnyLayout) {
    LabelEngineState state;
    RecordingSurface page(a4Width, a4Height);
    qcPrinter engine(state, page);
    engine.PaperType(u("2×6"));
    // The character is a single UTF-16 unit, so size() counts characters here.
    const QString huge(1'000'000, QChar(u'가'));
    engine.Addr1(1, huge);
    engine.Addr2(1, huge);
    engine.Name(1, huge);
    engine.Honor(1, huge);
    engine.Zipcode(1, huge);
    engine.Memo(1, huge);
    // Labels are numbered from 1 and the cells from 0, so label 1 is found in labelCells[0]. The
    // texts are checked before printing, which shows that the setters cut them.
    for (const QString& text : state.labelCells[0]) EXPECT_EQ(text.size(), labelFieldLimit);
    engine.ExcutePrint();
    EXPECT_EQ(page.jobsEnded(), 1);

    // Rows of a list reach the labels by a second path, which has to apply the same limit.
    const LabelTexts row = labelTextsOfRow([&](char) { return huge; });
    for (const QString& text : row) EXPECT_EQ(text.size(), labelFieldLimit);
    EXPECT_EQ(cappedLabelText(QStringLiteral("short")), QStringLiteral("short"));
}

TEST(ImageSurface, APageSinkTakesEveryPageAsItEndsAndNoneIsKept) {
    ImageSurface surface(20);
    std::vector<QSize> taken;
    surface.setPageSink([&](const QImage& image) { taken.push_back(image.size()); });
    for (int job = 0; job < 3; ++job) {
        surface.print(QStringLiteral("x"));
        surface.endDoc();
        // Checked after every job, so a surface that saved its pages up and handed them over at
        // the end would fail.
        EXPECT_EQ(taken.size(), static_cast<size_t>(job + 1));
    }
    EXPECT_TRUE(surface.pages().empty());
    // Sizes are rounded up: 11906 * 20 / 1440 = 165.4 gives 166, and 16838 * 20 / 1440 = 233.9
    // gives 234.
    EXPECT_EQ(taken.front(), QSize(166, 234));  // A4 at 20 dpi
}

}  // namespace
}  // namespace mailora::testing
