#include "labels/wrapAddress.h"

#include <algorithm>
#include <cmath>

#include "labels/printAligned.h"

namespace mailora::labels {
namespace {

const QChar space = QLatin1Char(' ');
const QChar carriageReturn = QLatin1Char('\r');
const QChar lineFeed = QLatin1Char('\n');

// One run of the wrapping. Character positions are 1-based; piece(a, b) is characters a to b,
// empty when b < a.
class AddressWrapper {
  public:
    AddressWrapper(PrintSurface& surface, const QString& text, const FieldLayout& layout, double px,
                   double py, double lineHeight, double gap, double lastLineEnd, bool drawing,
                   OneLinePlace oneLine = OneLinePlace::halfwayDown)
        : lastLineEnd_(lastLineEnd),
          oneLine_(oneLine),
          drawing_(drawing),
          surface_(surface),
          s_(text),
          layout_(layout),
          px_(px),
          py_(py),
          startY_(py),
          lineH_(lineHeight),
          gap_(gap) {}

    void run();
    bool leftOut() const { return leftOut_; }

  private:
    QString piece(int a, int b) const { return b < a ? QString() : s_.mid(a - 1, b - a + 1); }
    double widthOf(const QString& t) const { return surface_.textWidth(t); }
    void printPiece(const QString& t) {
        QString line = t;
        // The first line is printed even in a box lower than a line; later ones must end in it.
        if (py_ > startY_ && py_ + lineH_ > lastLineEnd_) {
            leftOut_ = leftOut_ || !line.trimmed().isEmpty();
            return;
        }
        if (drawing_) printAligned(surface_, line, layout_.alignment, layout_.width, px_, py_);
    }
    void newLine() { py_ += lineH_ + gap_; }
    void breakLongWord(int end);
    void printTail(const QString& tail);

    const double lastLineEnd_;
    const OneLinePlace oneLine_;
    const bool drawing_;  // false: only finds out whether every line fits
    bool leftOut_ = false;
    PrintSurface& surface_;
    const QString& s_;
    const FieldLayout& layout_;
    double px_;
    double py_;
    const double startY_;
    const double lineH_;
    const double gap_;
    int lineStart_ = 1;
    double lineWidth_ = 0;
};

// The line holds no space to break at (its first word is wider than the field): the word from
// the line's start to `end` goes out in lines of as many characters as fit, at least one each,
// and what is left of it stays on the current line.
void AddressWrapper::breakLongWord(int end) {
    int segStart = lineStart_;
    double width = 0;
    for (int j = lineStart_; j <= end; ++j) {
        const double w = widthOf(s_.at(j - 1));
        if (width + w > layout_.width && j > segStart) {
            printPiece(piece(segStart, j - 1));
            newLine();
            segStart = j;
            width = w;
        } else {
            width += w;
        }
    }
    lineStart_ = segStart;
    lineWidth_ = width;
}

void AddressWrapper::run() {
    const int n = static_cast<int>(s_.size());
    const double maxWidth = layout_.width;
    int pos = 1;
    int lastSpace = 0;
    do {
        const QChar ch = pos <= n ? s_.at(pos - 1) : QChar();
        if (ch == space) {
            if (lineWidth_ > maxWidth && lastSpace >= lineStart_) {
                printPiece(piece(lineStart_, lastSpace - 1));
                newLine();
                lineStart_ = lastSpace + 1;
                lineWidth_ = 0;
                pos = lastSpace;  // the unfinished word is measured again on the new line
            } else {
                if (lineWidth_ > maxWidth) breakLongWord(pos - 1);
                lastSpace = pos;
                lineWidth_ += widthOf(space);
            }
        } else if (ch == carriageReturn || ch == lineFeed) {
            if (lineWidth_ > maxWidth) {
                if (lastSpace >= lineStart_) {
                    printPiece(piece(lineStart_, lastSpace - 1));
                    py_ += lineH_;
                    lineStart_ = lastSpace + 1;
                } else {
                    breakLongWord(pos - 1);
                }
            }
            printPiece(piece(lineStart_, pos - 1));
            newLine();
            lineStart_ = pos + 1;
            lineWidth_ = 0;
        } else if (pos <= n) {
            lineWidth_ += widthOf(ch);
        }
        ++pos;
    } while (pos < n);  // the last character is left to the tail

    // A last space behind the line's start means the line has no break point of its own; its
    // characters are broken with the tail.
    if (lastSpace != 0 && lineWidth_ > maxWidth && lastSpace >= lineStart_) {
        printPiece(piece(lineStart_, lastSpace - 1));
        newLine();
        lineStart_ = lastSpace + 1;
    }
    printTail(piece(lineStart_, pos));
}

void AddressWrapper::printTail(const QString& tail) {
    if (tail.isEmpty()) return;
    int segStart = 1;
    double width = 0;
    int j = 1;
    do {
        width += widthOf(tail.at(j - 1));
        if (width > layout_.width) {
            printPiece(tail.mid(segStart - 1, j - segStart));
            newLine();
            width = 0;
            segStart = j;
        }
        ++j;
    } while (j < tail.size());
    const QString rest = tail.mid(segStart - 1);
    // A one-line address stands halfway to the second line, as far as its box has room below it.
    if (oneLine_ == OneLinePlace::halfwayDown && py_ == startY_ && segStart == 1)
        py_ += std::max(0.0, std::min((gap_ + lineH_) / 2, lastLineEnd_ - lineH_ - py_));
    printPiece(rest);
}

}  // namespace

bool wrapAddress(PrintSurface& surface, const QString& text, const FieldLayout& layout, double px,
                 double py, double lineHeight, double gap, double lastLineEnd,
                 OneLinePlace oneLine) {
    AddressWrapper wrapper(surface, text, layout, px, py, lineHeight, gap, lastLineEnd, true,
                           oneLine);
    wrapper.run();
    return wrapper.leftOut();
}

namespace {

const QString capitalH = QStringLiteral("H");

double lineHeightAt(PrintSurface& surface, float points) {
    surface.setFontSize(points);
    return surface.textHeight(capitalH) + addressLineAllowance;
}

}  // namespace

bool addressFitsAt(PrintSurface& surface, const QString& text, const FieldLayout& layout,
                   float points, double gap) {
    const double lineH = lineHeightAt(surface, points);
    AddressWrapper wrapper(surface, text, layout, 0, 0, lineH, gap, layout.height, false);
    wrapper.run();
    return !wrapper.leftOut();
}

float fittingAddressSize(PrintSurface& surface, const QString& text, const FieldLayout& layout,
                         double gap) {
    const float size = layout.fontSize;
    if (text.isEmpty() || addressFitsAt(surface, text, layout, size, gap)) return size;
    const float floor = std::min(size, smallestAddressSize);
    // Quarter points, as the font dialog's sizes and the formats' own are.
    for (float points = std::ceil(size * 4 - 1) / 4; points > floor; points -= 0.25f) {
        if (addressFitsAt(surface, text, layout, points, gap)) return points;
    }
    return floor;
}

bool printFittedAddress(PrintSurface& surface, const QString& text, const FieldLayout& layout,
                        double px, double py, double gap, OneLinePlace oneLine) {
    const float points = fittingAddressSize(surface, text, layout, gap);
    const double lineH = lineHeightAt(surface, points);
    return wrapAddress(surface, text, layout, px, py, lineH, gap, py + layout.height, oneLine);
}

bool addressCut(PrintSurface& surface, const QString& text, const FieldLayout& layout, double gap) {
    const float size = fittingAddressSize(surface, text, layout, gap);
    // Above the floor the address fits; at it, it may still.
    return size <= std::min(layout.fontSize, smallestAddressSize) &&
           !addressFitsAt(surface, text, layout, size, gap);
}

}  // namespace mailora::labels
