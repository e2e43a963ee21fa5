#pragma once
// Fixed texts of label printing: the paper kinds, the "no honorific" word and the registry key
// of the label settings.

#include <QString>

namespace mailora::labels {

inline const QString stickerPaper = QStringLiteral("스티커용지");
inline const QString plainPaper = QStringLiteral("일반용지");
inline const QString noHonorific = QStringLiteral("없음");

// The longest text a label field keeps: far more than any label can show (a 24-label sheet's
// address box holds about a hundred characters), short enough that a huge cell costs no time.
inline constexpr qsizetype labelFieldLimit = 2000;

// The text cut to labelFieldLimit characters, before any layout work sees it.
inline QString cappedLabelText(const QString& text) {
    return text.size() > labelFieldLimit ? text.left(labelFieldLimit) : text;
}

// Under the current user; values "0".."9" (records), "PaperType", "Paper", "Label".
inline const QString labelRegistryKey =
    QStringLiteral("Software\\Addrix Enterprise\\Addrix\\Label");

}  // namespace mailora::labels
