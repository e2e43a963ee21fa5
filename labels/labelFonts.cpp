#include "labels/labelFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QStringList>
#include <mutex>

#include "engine/failure.h"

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

// The font Qt draws Korean text with for this font, fallbacks included.
QRawFont koreanFont(const QFont& font) {
    return QRawFont::fromFont(font, QFontDatabase::Korean);
}

bool coversHangul(const QRawFont& raw) {
    // 가 and 힣: the first and the last syllable.
    return raw.isValid() && raw.supportsCharacter(QChar(0xAC00)) &&
           raw.supportsCharacter(QChar(0xD7A3));
}

QString installedHangulFamily() {
    QStringList candidates;
    for (const char* family : preferredHangulFamilies) candidates << QString::fromUtf8(family);
    candidates << QFontDatabase::families(QFontDatabase::Korean) << QFontDatabase::families();
    for (const QString& family : candidates) {
        QFont font;
        font.setFamilies({family});
        const QRawFont raw = koreanFont(font);
        if (coversHangul(raw)) return raw.familyName();
    }
    return QString();
}

QStringList resolveHangulFamilies(const QString& face) {
    QFont font(face);
    const QRawFont raw = koreanFont(font);
    if (coversHangul(raw)) return {face};
    const QString fallback = installedHangulFamily();
    if (fallback.isEmpty()) {
        const QString resolved = raw.isValid() ? raw.familyName() : QStringLiteral("no font");
        throw Failure(failure::printerError,
                      ("no installed font prints Hangul: the label font " + face + " (" + resolved +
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
