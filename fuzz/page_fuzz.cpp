// Service reply pages: the page text in each charset the reader meets, whether it is refused, then
// its title and body.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "service/pageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& contentType :
         {QByteArray(), QByteArray("text/html; charset=euc-kr"), QByteArray("text/html")}) {
        const QString page = mailora::pageText(content, contentType);
        (void)mailora::pageReadProblem(page);
        (void)mailora::pageTitle(page);
        (void)mailora::pageBodyHtml(page);
    }
    return 0;
}
