#pragma once
// Fixed texts of label printing: the paper kinds, the "no honorific" word and the registry key
// of the label settings.

#include <QString>

namespace mailora::labels {

inline const QString stickerPaper = QStringLiteral("스티커용지");
inline const QString plainPaper = QStringLiteral("일반용지");
inline const QString noHonorific = QStringLiteral("없음");

// Under the current user; values "0".."9" (records), "PaperType", "Paper", "Label".
inline const QString labelRegistryKey =
    QStringLiteral("Software\\Addrix Enterprise\\Addrix\\Label");

}  // namespace mailora::labels
