#include "labels/labelFonts.h"

#include <QFont>
#include <QStringList>
#include <mutex>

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

}  // namespace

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
