#pragma once
// Face names of Windows fonts that label formats name, mapped to fonts this system has (Nanum for
// Korean faces), so that labels keep their look and print Hangul with real glyphs.

#include <QString>
#include <QStringList>

namespace mailora::labels {

// Registers the substitutions with Qt's font matching; safe to call more than once.
void installLabelFontSubstitutions();

// The installed family a label face is drawn with: the face itself when it is installed, else
// the family it is substituted by (굴림체: NanumGothicCoding), else the one font matching picks.
QString installedFamilyOf(const QString& face);

// The families to draw a label face with so that Hangul prints with real glyphs: the face alone
// when the font it resolves to covers Hangul, else the face followed by an installed family that
// does. Throws Failure(printerError) naming the face when no installed font covers Hangul, so
// that no page is printed with boxes or without its text.
QStringList hangulCapableFamilies(const QString& face);

struct LabelFormat;
// Checks every face of the format before a page is drawn, with the same failure.
void checkLabelFonts(const LabelFormat& format);

}  // namespace mailora::labels
