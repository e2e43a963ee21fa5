/*
 * Loads ranges of building numbers from a file and finds the postcode for a number on a road.
 * fromFile keeps the rows in file order and indexes them by road name, so a lookup walks the rows
 * of one exactly matching road. postcodeOf then applies the same filters and ranking in up to two
 * passes, the second only when no range holds the number.
 */
#include "service/roadBook.h"

#include <QFile>
#include <QStringList>
#include <optional>
#include <utility>

#include "base/failure.h"
#include "service/districtMatch.h"

namespace mailora {
namespace {

// Strict, unlike leadingDigits: "39-11" gives 39 and 11, "39" gives 39 and 0, while "39-" and
// "39a" are refused.
std::optional<BuildingNumber> readNumber(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    if (parts.size() > 2) return std::nullopt;
    bool ok = false;
    BuildingNumber n;
    n.main = parts[0].toInt(&ok);
    if (!ok) return std::nullopt;
    if (parts.size() == 2) {
        n.sub = parts[1].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    return n;
}

// The leading digits of a text; nullopt when it starts with none.
std::optional<int> leadingDigits(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n].isDigit() && text[n].unicode() < 128) ++n;
    // Nine digits at most fit an int. Text after the digits is ignored, so "12a" reads as 12.
    if (n == 0 || n > 9) return std::nullopt;
    return text.left(n).toInt();
}

// The view borrows the string's own buffer, so it must not outlive the string or a change to it.
TextView textOf(const QString& text) {
    return TextView(reinterpret_cast<const char16_t*>(text.utf16()),
                    static_cast<size_t>(text.size()));
}

}  // namespace

RoadBook RoadBook::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(failure::fileNotFound, "cannot read the road file " + path.toStdString());
    }
    RoadBook book;
    file.readLine();  // header
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 6) {
            if (!line.trimmed().isEmpty()) ++book.skipped_;
            continue;
        }
        const std::optional<BuildingNumber> first = readNumber(f[4]);
        const std::optional<BuildingNumber> last = readNumber(f[5]);
        if (!first || !last || f[3].isEmpty()) {
            ++book.skipped_;
            continue;
        }
        Row row{f[0], f[1], f[2], *first, *last, 0};
        const QString parity = f.size() > 6 ? f[6].trimmed() : QString();
        if (parity == QStringLiteral("홀")) row.parity = 1;
        if (parity == QStringLiteral("짝")) row.parity = 2;
        // Taken before the push, the size is the index of the row about to be added. Indexes stay
        // valid when the vector grows, where pointers would not.
        book.byRoad_[f[3]].push_back(static_cast<int>(book.rows_.size()));
        book.rows_.push_back(row);
    }
    return book;
}

QString RoadBook::postcodeOf(const QString& province, const QString& district, const QString& road,
                             const QString& mainNumber, const QString& subNumber) const {
    const auto positions = byRoad_.constFind(road);
    const std::optional<int> main = leadingDigits(mainNumber.trimmed());
    // best dereferences positions, so a road that is not in the index has to leave here.
    if (positions == byRoad_.constEnd() || !main) return {};
    const BuildingNumber number{*main, leadingDigits(subNumber.trimmed()).value_or(0)};
    const int numberSide = number.main % 2 == 1 ? 1 : 2;
    // 0: the number's side; 1: a side not known; 2: the other side.
    auto sideRank = [&](const Row& row) {
        int side = row.parity;
        // Bounds 1 to 9 give the odd side; 1 to 10 leave it unknown.
        if (side == 0 && row.first.main % 2 == row.last.main % 2)
            side = row.first.main % 2 == 1 ? 1 : 2;
        return side == 0 ? 1 : side == numberSide ? 0 : 2;
    };
    auto width = [](const Row& row) {
        return std::pair(row.last.main - row.first.main, row.last.sub - row.first.sub);
    };
    auto best = [&](auto holds) -> const Row* {
        const Row* chosen = nullptr;
        for (int i : *positions) {
            const Row& row = rows_[i];
            if (!province.isEmpty() && row.province != province) continue;
            if (!districtMatches(textOf(row.district), textOf(district))) continue;
            // Only the parity column excludes a row. A side inferred from the bounds merely lowers
            // its rank, so 4 can still fall to a row from 1 to 9 when nothing better holds it.
            if (row.parity != 0 && row.parity != numberSide) continue;
            if (!holds(row)) continue;
            // Compares side, then the span of main numbers, then that of sub-numbers. For 12, an
            // even row 10 to 20 (span 10) beats an even row 2 to 40 (span 38). The strict
            // comparison leaves a tie with the earlier row.
            if (!chosen ||
                std::pair(sideRank(row), width(row)) < std::pair(sideRank(*chosen), width(*chosen)))
                chosen = &row;
        }
        return chosen;
    };
    const Row* row = best([&](const Row& r) { return r.first <= number && number <= r.last; });
    if (!row) {
        // For 5 against 5-6 to 9, the first pass fails because 5-0 sorts before 5-6; here the main
        // numbers agree, 0 is below 6 and 5-0 is not past 9.
        row = best([&](const Row& r) {
            return r.first.main == number.main && number.sub < r.first.sub && number <= r.last;
        });
    }
    return row ? row->postcode : QString();
}

}  // namespace mailora
