#include "labels/labelFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <mutex>

#include "base/failure.h"
#include "labels/labelFormat.h"

namespace mailora::labels {
namespace {

struct FaceSubstitution {
    const char* windowsFace;
    const char* face;
};

// Fixed-pitch faces go to the fixed-pitch Nanum face; serif (명조) faces to NanumMyeongjo.
constexpr FaceSubstitution faceSubstitutions[] = {
    {"굴림체", "NanumGothicCoding"}, {"돋움체", "NanumGothicCoding"},
    {"굴림", "NanumGothic"},         {"새굴림", "NanumGothic"},
    {"돋움", "NanumGothic"},         {"맑은 고딕", "NanumBarunGothic"},
    {"바탕", "NanumMyeongjo"},       {"바탕체", "NanumMyeongjo"},
    {"Arial", "Liberation Sans"},
};

// Used for characters that the mapped face lacks (Hangul in an Arial field).
const QString hangulFallback = QStringLiteral("NanumGothic");

// Families tried first when a face lacks Hangul, before every other installed family.
constexpr const char* preferredHangulFamilies[] = {"NanumGothic", "NanumBarunGothic",
                                                   "NanumMyeongjo", "NanumGothicCoding"};

// Syllables every label needs: the first and last of the block and those of common addresses,
// names and honorifics. Fallback fonts that hold only a few hundred syllables lack some of them.
const char32_t hangulSample[] = U"가힣서울특별시광역도구군읍면동리로길번지층호수신인귀하님께중앙";

// Whether the font's own face (not a fallback) has glyphs for the sample.
bool coversHangul(const QFont& font) {
    const QFontMetricsF metrics(font);
    for (const char32_t* c = hangulSample; *c; ++c)
        if (!metrics.inFontUcs4(*c)) return false;
    return true;
}

QString installedHangulFamily() {
    QStringList candidates;
    for (const char* family : preferredHangulFamilies) candidates << QString::fromUtf8(family);
    candidates << QFontDatabase::families(QFontDatabase::Korean) << QFontDatabase::families();
    for (const QString& family : candidates) {
        QFont font;
        font.setFamilies({family});
        // a family that is not installed resolves to some other face: not a candidate
        if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0) continue;
        if (coversHangul(font)) return family;
    }
    return QString();
}

QStringList resolveHangulFamilies(const QString& face) {
    const QFont font(face);
    if (coversHangul(font)) return {face};
    const QString fallback = installedHangulFamily();
    if (fallback.isEmpty()) {
        const QString resolved = QFontInfo(font).family();
        throw Failure(failure::printerError,
                      ("no installed font prints Hangul: the label font " + face + " (" +
                       (resolved.isEmpty() ? QStringLiteral("no font at all") : resolved) +
                       ") has no Hangul glyphs; install fonts-nanum")
                          .toStdString());
    }
    return {face, fallback};
}

}  // namespace

QStringList hangulCapableFamilies(const QString& face) {
    static std::mutex mutex;
    static QHash<QString, QStringList> resolved;
    std::lock_guard lock(mutex);
    installLabelFontSubstitutions();
    const auto known = resolved.constFind(face);
    if (known != resolved.cend()) return *known;
    const QStringList families = resolveHangulFamilies(face);
    resolved.insert(face, families);
    return families;
}

QString installedFamilyOf(const QString& face) {
    installLabelFontSubstitutions();
    return QFontInfo(QFont(face)).family();
}

void checkLabelFonts(const LabelFormat& format) {
    for (const FieldLayout& field : format.fields) hangulCapableFamilies(field.fontName);
}

void installLabelFontSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& s : faceSubstitutions) {
            QFont::insertSubstitutions(QString::fromUtf8(s.windowsFace),
                                       {QString::fromUtf8(s.face), hangulFallback});
        }
    });
}

}  // namespace mailora::labels
