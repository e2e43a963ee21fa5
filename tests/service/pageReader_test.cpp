/*
 * Checks how a page is turned from bytes into text and what is then read out of that text. Raw
 * bytes go through pageText, whose result feeds pageTitle, while pageBodyHtml and pageReadProblem
 * are tried on ready text. Each test walks a table of cases, so a further rule mostly needs one
 * more row.
 */
#include "service/pageReader.h"

#include <gtest/gtest.h>

#include "base/encoding.h"

namespace mailora::testing {
namespace {

// Encodes the text in code page 949 by way of UTF-16, so that a test can compare what pageText
// decodes with the string the bytes came from.
QByteArray cp949(const QString& text) {
    return QByteArray::fromStdString(utf16ToCp949(text.toStdU16String()));
}

TEST(PageReader, DecodesAsTheHeaderOrThePageSays) {
    // The syllable 똠 is in code page 949 but not in the smaller KS X 1001 set, so the cases that
    // name euc-kr pass only if that name is read as the wider code page.
    const QString title = QStringLiteral("2015-07-01|v8.1|OK|0|0|점검/똠");
    const QString page = QStringLiteral("<title>%1</title>").arg(title);
    struct Case {
        const char* what;
        QByteArray content;
        QByteArray contentType;
    };
    const Case cases[] = {
        {"header euc-kr", cp949(page), "text/html; charset=EUC-KR"},
        {"header ks_c_5601-1987 quoted", cp949(page), "text/html; charset=\"ks_c_5601-1987\""},
        {"meta http-equiv",
         cp949("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
               "charset=euc-kr\">" +
               page),
         "text/html"},
        {"meta charset utf-8", ("<meta charset=\"utf-8\">" + page).toUtf8(), {}},
        {"header wins over meta", ("<meta charset=\"euc-kr\">" + page).toUtf8(),
         "text/html;charset=utf-8"},
        {"nothing named, valid UTF-8", page.toUtf8(), {}},
        {"nothing named, code page bytes", cp949(page), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pageTitle(pageText(c.content, c.contentType)), title);
    }
}

TEST(PageReader, TitleReadsAsABrowserReportsIt) {
    struct Case {
        const char* page;
        const char* title;
    };
    // White space runs shrink to one space and the ends are trimmed. Entities are decoded (number
    // 51216 is 점), but tags inside the title stay text. A page with no title gives an empty
    // string, the same as an empty title.
    const Case cases[] = {
        {"<html><head><title>\n  a|b  |c \t\n</title></head></html>", "a|b |c"},
        {"<title>x &amp; &lt;y&gt;|&#51216;</title>", "x & <y>|점"},
        {"<title><b>not a tag</b></title>", "<b>not a tag</b>"},
        {"<html><body>12|p^</body></html>", ""},
        {"<title></title>", ""},
        {"<title>first</title><title>second</title>", "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(pageTitle(QString::fromUtf8(c.page)), QString::fromUtf8(c.title));
    }
}

TEST(PageReader, BodyIsTheRawSourceBetweenItsTags) {
    struct Case {
        const char* page;
        const char* body;
    };
    // Entities, tag case and line ends must come back untouched. Without body tags the text after
    // the title counts as the body; without a closing body tag it runs up to the closing html tag.
    const Case cases[] = {
        {"<html><head><title>t</title></head><body>12|100-011^13|N^</body></html>",
         "12|100-011^13|N^"},
        {"<html><body class=\"x\">a&amp;b <B>12|p^</B>\n</body></html>", "a&amp;b <B>12|p^</B>\n"},
        {"12|p^13|N^", "12|p^13|N^"},
        {"<title>t</title>12|p^<p>13|N^", "12|p^<p>13|N^"},
        {"<html><body>12|서울^\n</html>", "12|서울^\n"},
        {"<html><body>ab</body>after</html>", "ab"},
        {"<html><head><title>t</title></head><body></body></html>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(pageBodyHtml(QString::fromUtf8(c.page)), QString::fromUtf8(c.body));
    }
}

// Puts the round's index, counted from 0, in place of %1; a piece without %1 is repeated
// unchanged.
QString repeated(const char* piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += QString::fromLatin1(piece).replace(QLatin1String("%1"), QString::number(i));
    return text;
}

TEST(PageReader, RefusesPagesTooLargeOrTooDeepToParse) {
    const QString title = QStringLiteral("<title>2015-07-01|v8.1|OK|0|0|</title>");
    struct Case {
        const char* what;
        QString page;
        bool refused;
    };
    // Depth and length are bounded separately: 20,000 closed siblings pass because they never
    // nest, and exactly maxPageDepth open levels are still accepted.
    const Case cases[] = {
        {"nested 20,000 deep", title + repeated("<div>", 20000), true},
        {"nested at the limit",
         title + repeated("<div>", maxPageDepth) + "12|p^" + repeated("</div>", maxPageDepth),
         false},
        {"closed siblings", title + repeated("<div>%1</div>", 20000), false},
        {"larger than the bound", title + QString(maxPageBytes, QLatin1Char('x')), true},
        // Misnested formatting elements are cloned into every paragraph.
        {"a tree far larger than its page", title + repeated("<p><b id=%1>x</p>", 20000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pageReadProblem(c.page).isEmpty(), !c.refused)
            << pageReadProblem(c.page).toStdString();
        // Every page here starts with a filled title, so an empty one can only mean that pageTitle
        // refused the page too.
        EXPECT_EQ(pageTitle(c.page).isEmpty(), c.refused);
    }
}

}  // namespace
}  // namespace mailora::testing
