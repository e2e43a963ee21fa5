/*
 * Builds the fixed list on the first call and hands each caller a reference to that same list,
 * which lives until exit.
 */
#include "labels/labelHonorifics.h"

namespace mailora::labels {

const QStringList& labelHonorifics() {
    static const QStringList honorifics{
        QStringLiteral("없음"),  QStringLiteral(" 귀하"),   QStringLiteral(" 귀중"),
        QStringLiteral(" 귀우"), QStringLiteral(" 님께"),   QStringLiteral("님 귀하"),
        QStringLiteral(" 에게"), QStringLiteral(" 앞으로"), QStringLiteral(" 받음"),
    };
    return honorifics;
}

}  // namespace mailora::labels
