// The candidates window on the real 2015 book and a list in the memory host: the row's address and
// its candidates, following what the user types; Enter, the arrows and a double-click choose; the
// choice is written by hand's marks and the window moves on to the next unresolved row; Escape
// closes it and gives the keyboard back to the sheet.

#include "ui/frmCandidates.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "base/temporaryFolder.h"
#include "batch/handChoice.h"
#include "engine/postcodeBook.h"
#include "tests/support/memoryHost.h"
#include "tests/support/officialSamples.h"
#include "today/storeImport.h"
#include "today/todayStore.h"

namespace mailora::testing {
namespace {

const CandidateSearch& realSearch() {
    static const LoadedBook loaded = readPostcodeBook(std::string(MAILORA_DATA_DIR) + "/book-2015");
    static const CandidateSearch search(loaded.book);
    return search;
}

// Types text as an input method commits it, as Hangul arrives from one.
void commit(QWidget* box, const QString& text) {
    box->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

struct CandidatesWindow {
    MemoryHost host;
    SheetLayout layout;
    std::unique_ptr<ui::frmCandidates> window;

    explicit CandidatesWindow(today::TodayStore* store = nullptr) {
        host.openWorkbook("list.xlsx");
        host.bindWorksheet(u"원본");
        const Text headings[] = {u"성명",     u"직함", u"우편번호", u"주소",
                                 u"상세주소", u"메모", u"상태"};
        for (int c = 0; c < 7; ++c) host.put({static_cast<char>('A' + c), 1}, headings[c]);
        row(2, u"서울 종로구 청운동", u"", false);
        row(3, u"신사 665", u"미성빌라 2층", true);
        row(4, u"서울 강남 역삼 메리츠", u"", true);
        row(5, u"서울 중구 회현1가", u"", false);
        if (store) row(6, u"서울 강남구 논현로8길 24", u"", true);
        window = std::make_unique<ui::frmCandidates>(host, layout, realSearch(), store);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void row(int r, const Text& address, const Text& detail, bool unresolved) {
        host.put({'A', r}, u"홍길동");
        host.put({'D', r}, address);
        host.put({'E', r}, detail);
        if (unresolved) {
            host.setColorIndex({'D', r}, 6);
            host.put({'G', r}, u"6");
        }
    }
    QLineEdit* edit() { return window->findChild<QLineEdit*>(QStringLiteral("txtAddress")); }
    QTreeWidget* list() { return window->findChild<QTreeWidget*>(QStringLiteral("lstCandidates")); }
    QCheckBox* fix() { return window->findChild<QCheckBox*>(QStringLiteral("chkFixAddress")); }
    QLabel* message() { return window->findChild<QLabel*>(QStringLiteral("lblMessage")); }
    QString listed(int i, int column = 0) { return list()->topLevelItem(i)->text(column); }
    int current() { return list()->indexOfTopLevelItem(list()->currentItem()); }
};

TEST(frmCandidates, ShowsTheRowsAddressAndFollowsWhatIsTyped) {
    CandidatesWindow w;
    ASSERT_NE(w.edit(), nullptr);
    ASSERT_NE(w.list(), nullptr);
    w.window->showRow(3);
    EXPECT_EQ(w.edit()->text(), QStringLiteral("신사 665"));
    EXPECT_EQ(w.host.journal().back(), "select D3");
    ASSERT_GT(w.list()->topLevelItemCount(), 1);
    // The detail is read with the address; 665 lies in 강남구 신사동's range.
    EXPECT_EQ(w.listed(0), QStringLiteral("135-897"));
    EXPECT_EQ(w.listed(0, 1), QStringLiteral("서울 강남구 신사동 651∼666"));
    EXPECT_EQ(w.current(), 0);

    w.window->showRow(4);
    w.edit()->clear();
    EXPECT_EQ(w.list()->topLevelItemCount(), 0);
    EXPECT_EQ(w.message()->text(), QStringLiteral("우편번호부에 맞는 후보가 없습니다."));
    commit(w.edit(), QStringLiteral("역삼"));
    commit(w.edit(), QStringLiteral(" 메리츠"));
    EXPECT_EQ(w.edit()->text(), QStringLiteral("역삼 메리츠"));
    ASSERT_GT(w.list()->topLevelItemCount(), 0);
    EXPECT_EQ(w.listed(0), QStringLiteral("135-934"));
    EXPECT_EQ(w.listed(0, 2), QStringLiteral("읍면동(일부) 건물(일부)"));
    EXPECT_TRUE(w.message()->text().isEmpty());
    // Typing never wrote into the sheet.
    EXPECT_EQ(w.host.cell({'C', 4}).value, u"");
    EXPECT_EQ(w.host.cell({'D', 4}).value, u"서울 강남 역삼 메리츠");
}

// A store of today's postcodes made from the real sample in a scratch folder.
struct SampleStore {
    SampleStore() {
        folder = makeTemporaryFolder("candidates-today").string();
        today::importIntoStore(folder, {seoulSample2023()});
        store = today::TodayStore::open(folder);
    }
    ~SampleStore() {
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::unique_ptr<today::TodayStore> store;
};

TEST(frmCandidates, TodaysCodesOfTheRoadComeFirstAndGiveTheirCodeOnly) {
    SampleStore sample;
    ASSERT_TRUE(sample.store);
    CandidatesWindow w(sample.store.get());
    w.window->showRow(6);
    ASSERT_GE(w.window->todayCandidates().size(), 3u);
    EXPECT_EQ(w.listed(0), QStringLiteral("06314"));
    EXPECT_TRUE(w.listed(0, 1).startsWith(QStringLiteral("서울특별시 강남구 논현로8길 ")));
    EXPECT_TRUE(w.listed(0, 1).endsWith(QStringLiteral(" (5자리)")));
    EXPECT_EQ(w.listed(0, 2), QStringLiteral("시도 시군구 도로명 건물번호"));
    // The book's candidates follow, 6-digit.
    const int today = static_cast<int>(w.window->todayCandidates().size());
    ASSERT_EQ(w.list()->topLevelItemCount(),
              today + static_cast<int>(w.window->candidates().size()));
    ASSERT_FALSE(w.window->candidates().empty());
    EXPECT_EQ(w.listed(today).size(), 7);

    // Chosen with the address fix ticked: the code goes in, the address stays the user's.
    w.fix()->setChecked(true);
    QTest::keyClick(w.edit(), Qt::Key_Return);
    EXPECT_EQ(w.host.cell({'C', 6}).value, u"06314");
    EXPECT_EQ(w.host.cell({'D', 6}).value, u"서울 강남구 논현로8길 24");

    // A place the store does not hold lists the book's only.
    w.window->showRow(3);
    EXPECT_TRUE(w.window->todayCandidates().empty());
    EXPECT_EQ(w.listed(0), QStringLiteral("135-897"));
}

TEST(frmCandidates, EnterWritesTheBestCandidateAndMovesToTheNextUnresolvedRow) {
    CandidatesWindow w;
    w.window->showRow(3);
    QTest::keyClick(w.edit(), Qt::Key_Return);
    EXPECT_EQ(w.host.cell({'C', 3}).value, u"135-897");
    EXPECT_EQ(w.host.cell({'C', 3}).comment, u"직접 선택");
    EXPECT_EQ(w.host.cell({'D', 3}).colorIndex, 256);
    EXPECT_EQ(w.host.cell({'D', 3}).value, u"신사 665");  // the address is not changed
    EXPECT_EQ(w.host.cell({'E', 3}).value, u"미성빌라 2층");
    EXPECT_EQ(w.host.cell({'G', 3}).value, u"");
    EXPECT_EQ(w.window->row(), 4);
    EXPECT_EQ(w.edit()->text(), QStringLiteral("서울 강남 역삼 메리츠"));
    EXPECT_EQ(w.host.journal().back(), "select D4");
    EXPECT_EQ(w.message()->text(), QStringLiteral("3행에 135-897을(를) 넣었습니다."));

    // The last unresolved row: the window stays on it and says so.
    QTest::keyClick(w.edit(), Qt::Key_Enter);
    EXPECT_EQ(w.host.cell({'C', 4}).value, u"135-934");
    EXPECT_EQ(w.window->row(), 4);
    EXPECT_TRUE(w.message()->text().endsWith(QStringLiteral("남은 미처리 주소가 없습니다.")))
        << w.message()->text().toStdString();
    // Rows the search resolved are never touched.
    EXPECT_EQ(w.host.cell({'C', 2}).value, u"");
    EXPECT_EQ(w.host.cell({'C', 2}).comment, u"");
}

TEST(frmCandidates, TheArrowsReachTheListFromTheEditBox) {
    CandidatesWindow w;
    w.window->showRow(3);
    ASSERT_GT(w.list()->topLevelItemCount(), 3);
    QTest::keyClick(w.edit(), Qt::Key_Down);
    QTest::keyClick(w.edit(), Qt::Key_Down);
    QTest::keyClick(w.edit(), Qt::Key_Up);
    EXPECT_EQ(w.current(), 1);
    EXPECT_EQ(w.edit()->text(), QStringLiteral("신사 665"));  // the arrows did not edit
    QTest::keyClick(w.edit(), Qt::Key_Up);
    QTest::keyClick(w.edit(), Qt::Key_Up);
    EXPECT_EQ(w.current(), 0);
    QTest::keyClick(w.edit(), Qt::Key_Down);
    const std::u16string second = w.window->candidates()[1].postcode;
    // Enter in the list chooses too.
    w.list()->setFocus();
    QTest::keyClick(w.list(), Qt::Key_Return);
    EXPECT_EQ(w.host.cell({'C', 3}).value, second);
}

TEST(frmCandidates, ADoubleClickChoosesAndTheTickedBoxPutsTheBooksPlaceBeforeTheLot) {
    CandidatesWindow w;
    w.window->showRow(3);
    w.fix()->setFocus();
    QTest::keyClick(w.fix(), Qt::Key_Space);
    ASSERT_TRUE(w.fix()->isChecked());
    QTreeWidgetItem* first = w.list()->topLevelItem(0);
    const QPoint at = w.list()->visualItemRect(first).center();
    ASSERT_TRUE(w.list()->viewport()->rect().contains(at));
    // A press on the item first, as a real double-click begins.
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w.host.cell({'C', 3}).value, u"");  // a single click only selects
    QTest::mouseDClick(w.list()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w.host.cell({'C', 3}).value, u"135-897");
    EXPECT_EQ(w.host.cell({'D', 3}).value, u"서울 강남구 신사동 665");
    EXPECT_EQ(w.host.cell({'E', 3}).value, u"미성빌라 2층");
    // The box stays ticked for the next row.
    EXPECT_EQ(w.window->row(), 4);
    EXPECT_TRUE(w.fix()->isChecked());
}

// A corrected address has the chosen record's place in place of the word the book did not know,
// and a postcode typed in the row before is kept in the note.
TEST(frmCandidates, TheCorrectedAddressReplacesTheUnknownPlaceAndTheTypedPostcodeIsNoted) {
    CandidatesWindow w;
    w.row(6, u"서울 강동구 없는동 12", u"", true);
    w.host.put({'C', 6}, u"134-999");
    w.window->showRow(6);
    w.fix()->setChecked(true);
    int gil = -1;
    for (int i = 0; i < w.list()->topLevelItemCount(); ++i)
        if (w.listed(i, 1).startsWith(QStringLiteral("서울 강동구 길동 "))) gil = i;
    ASSERT_GE(gil, 0);
    w.list()->setCurrentItem(w.list()->topLevelItem(gil));
    const Text postcode = w.listed(gil).toStdU16String();
    QTest::keyClick(w.list(), Qt::Key_Return);
    EXPECT_EQ(w.host.cell({'D', 6}).value, u"서울 강동구 길동 12");
    EXPECT_EQ(w.host.cell({'C', 6}).value, postcode);
    EXPECT_EQ(w.host.cell({'C', 6}).comment, u"이전 우편번호: 134-999\n직접 선택");
}

TEST(frmCandidates, EscapeClosesAndGivesTheKeyboardBackToTheSheet) {
    CandidatesWindow w;
    w.window->showRow(4);
    QTest::keyClick(w.edit(), Qt::Key_Escape);
    EXPECT_FALSE(w.window->isVisible());
    EXPECT_EQ(w.host.journal().back(), "focusWindow");
    EXPECT_EQ(w.host.cell({'C', 4}).value, u"");
}

}  // namespace
}  // namespace mailora::testing
