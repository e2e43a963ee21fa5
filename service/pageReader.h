#pragma once
// Reads the two parts of a returned page that the service replies live in: the text of its
// title and the raw inner HTML of its body.

#include <QByteArray>
#include <QString>

namespace mailora {

// The bounds of a page the client reads: a larger page, or one whose elements nest deeper, is
// refused rather than parsed.
inline constexpr qsizetype maxPageBytes = 4 * 1024 * 1024;
inline constexpr int maxPageDepth = 512;

// The page as text. The charset comes from the Content-Type header, else from a meta charset
// in the page; euc-kr and its aliases read as code page 949. A page that names none reads as
// UTF-8 when its bytes are valid UTF-8, else as code page 949.
QString pageText(const QByteArray& content, const QByteArray& contentType = {});

// A page as the client reads it, from one parse: its title and body (see pageTitle and
// pageBodyHtml), or, for a refused page, both empty and why (see pageReadProblem).
struct PageParts {
    QString title;
    QString bodyHtml;
    QString problem;
};
PageParts readPage(const QString& page);

// Why the page is not read: larger than maxPageBytes, nested deeper than maxPageDepth, or too
// costly to parse. Empty for a page that is read; pageTitle and pageBodyHtml read a refused
// page as empty.
QString pageReadProblem(const QString& page);

// The first title element's text, entities decoded, blanks stripped at both ends and runs of
// blanks collapsed, as a browser reports a document's title, and without control characters;
// empty when the page has none.
QString pageTitle(const QString& page);

// The source between the body's start and end tags, unchanged but for control characters other
// than tab, CR and LF, which are dropped; for a page without body tags, the source from where the
// body begins to the end of the page.
QString pageBodyHtml(const QString& page);

}  // namespace mailora
