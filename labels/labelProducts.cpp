/*
 * Connects the product table with the label format records. A query is reduced to a search key and
 * an optional maker, which select products from the table. For a chosen product, productGeometry
 * works out margins, pitch and label size, and productFormatRecord scales the closest built-in
 * format to that geometry. The record itself holds only the pitch, so geometryOfRecord goes back
 * to the product through the format name to recover the label's own size; the name therefore has
 * to be built the same way in both directions.
 */
#include "labels/labelProducts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "labels/builtInLabelFormats.h"
#include "labels/labelField.h"
#include "labels/labelFormat.h"

namespace mailora::labels {
namespace {

const QChar timesSign(0x00D7);
// A4's height in twips, and what the engine keeps free at the bottom of a page.
constexpr double a4HeightTwips = 16838;
constexpr double pageBottomAllowance = 10;
const QString middleDot = QStringLiteral(" · ");

// Makers' names a query may begin with, and the maker each stands for.
struct MakerWord {
    const char* word;
    const char* maker;
};
// The words are compared with the output of searchKey, so they must be in upper case without
// blanks, dashes or dots; otherwise they never match.
constexpr MakerWord makerWords[] = {
    {"폼텍", "폼텍"},         {"FORMTEC", "폼텍"},    {"애니라벨", "애니라벨"},
    {"ANYLABEL", "애니라벨"}, {"프린텍", "애니라벨"}, {"PRINTEC", "애니라벨"},
};

// The 'g' format drops trailing zeros: 99.1 stays "99.1" and 210.0 becomes "210".
QString millimetres(double value) {
    return QString::number(value, 'g', 6);
}

bool stated(double value) {
    return value != unstated;
}

// Upper case without blanks, dashes and dots: "ls-3108" and "LS 3108" both read "LS3108".
QString searchKey(const QString& text) {
    QString key;
    for (const QChar c : text) {
        if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QChar(0x00B7))
            continue;
        key += c.toUpper();
    }
    return key;
}

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    return digits;
}

// The query without a maker's name in front, and that maker (empty when none is named).
std::pair<QString, QString> splitMaker(const QString& query) {
    const QString key = searchKey(query);
    for (const MakerWord& m : makerWords) {
        const QString word = QString::fromUtf8(m.word);
        // A query of the maker's name alone leaves an empty key: searchLabelProducts then lists
        // all of that maker's products, findLabelProducts none.
        if (key.startsWith(word)) return {key.mid(word.size()), QString::fromUtf8(m.maker)};
    }
    return {key, QString()};
}

bool sameMaker(const LabelProduct& product, const QString& maker) {
    return maker.isEmpty() || maker == QString::fromUtf8(product.maker);
}

bool namesExactly(const LabelProduct& product, const QString& key) {
    const QString number = searchKey(QString::fromUtf8(product.number));
    // The key may be the whole number or just its digits: "LS3108" and "3108" both name LS-3108.
    // An empty key is refused, as it would equal the digits of a number that has none.
    return !key.isEmpty() && (key == number || key == digitsOf(number));
}

float quarterPoints(double points) {
    // Rounds to the nearest quarter point, but never below 1: 9.3 × 4 = 37.2 becomes 37, which is
    // 9.25.
    return static_cast<float>(std::max(1.0, std::round(points * 4) / 4));
}

float wholeTwips(double twips) {
    return static_cast<float>(std::round(twips));
}

}  // namespace

bool printableProduct(const LabelProduct& product) {
    // At most 9 columns, because a format name gives the column count a single character.
    return product.columns >= 1 && product.rows >= 1 && product.columns <= 9 &&
           product.columns * product.rows <= labelSlotCount;
}

QString productTitle(const LabelProduct& product) {
    return QString::fromUtf8(product.maker) + QLatin1Char(' ') + QString::fromUtf8(product.number);
}

QString productListText(const LabelProduct& product) {
    QString text = productTitle(product);
    if (product.columns > 0 && product.rows > 0)
        text += middleDot + QString::number(product.columns * product.rows) + QStringLiteral("칸");
    return text + middleDot + millimetres(product.width) + timesSign + millimetres(product.height);
}

QString productFormatName(const LabelProduct& product) {
    // The blank after the row count matters: formatRows also takes the fourth character when it is
    // a digit, and in "2×7 폼텍 LS-3108" the blank there ends the count at 7.
    return QString::number(product.columns) + timesSign + QString::number(product.rows) +
           QLatin1Char(' ') + productTitle(product);
}

// Compares complete names, so a format whose name was changed in any character no longer counts as
// a product's. The result points into the product table and is not the caller's to free.
const LabelProduct* productOfFormatName(const QString& name) {
    for (const LabelProduct& product : labelProductTable()) {
        if (printableProduct(product) && productFormatName(product) == name) return &product;
    }
    return nullptr;
}

std::vector<const LabelProduct*> findLabelProducts(const QString& query) {
    const auto [key, maker] = splitMaker(query);
    std::vector<const LabelProduct*> found;
    for (const LabelProduct& product : labelProductTable()) {
        if (sameMaker(product, maker) && namesExactly(product, key)) found.push_back(&product);
    }
    return found;
}

std::vector<const LabelProduct*> searchLabelProducts(const QString& query) {
    const auto [key, maker] = splitMaker(query);
    std::vector<const LabelProduct*> exact;
    std::vector<const LabelProduct*> partial;
    for (const LabelProduct& product : labelProductTable()) {
        if (!sameMaker(product, maker)) continue;
        if (namesExactly(product, key)) {
            exact.push_back(&product);
        } else if (searchKey(QString::fromUtf8(product.number)).contains(key)) {
            // An empty key is contained in every number, so it puts all products of the maker
            // here, in table order.
            partial.push_back(&product);
        }
    }
    exact.insert(exact.end(), partial.begin(), partial.end());
    return exact;
}

bool productMarginsStated(const LabelProduct& product) {
    if (!stated(product.top) || !stated(product.left)) return false;
    // A pitch is needed only between labels, so a single column or row does without one.
    if (product.columns > 1 && !stated(product.columnPitch)) return false;
    if (product.rows > 1 && !stated(product.rowPitch)) return false;
    return true;
}

LabelSheetGeometry productGeometry(const LabelProduct& product,
                                   const std::optional<ProductMargins>& margins) {
    LabelSheetGeometry g;
    g.columns = product.columns;
    g.rows = product.rows;
    const bool known = productMarginsStated(product);
    // A stated pitch is used only when the margins are known as well; otherwise both directions
    // fall back to the label size, with the labels touching.
    const double columnPitch =
        known && stated(product.columnPitch) ? product.columnPitch : product.width;
    const double rowPitch = known && stated(product.rowPitch) ? product.rowPitch : product.height;
    if (known) {
        g.topMargin = product.top;
        g.leftMargin = product.left;
    } else {
        const double gridWidth = (product.columns - 1) * columnPitch + product.width;
        const double gridHeight = (product.rows - 1) * rowPitch + product.height;
        // Two columns of 99.1 mm leave (210 − 198.2) / 2 = 5.9 mm on the left. Margins are rounded
        // to hundredths, and a grid larger than the paper gets 0 instead of a negative margin.
        g.leftMargin = std::max(0.0, std::round((productPaperWidth - gridWidth) / 2 * 100) / 100);
        g.topMargin = std::max(0.0, std::round((productPaperHeight - gridHeight) / 2 * 100) / 100);
    }
    // Replaces the margins before the room below them is worked out, so a typed top margin counts
    // in the row pitch correction.
    if (margins) {
        g.topMargin = margins->top;
        g.leftMargin = margins->left;
    }
    g.columnPitch = wholeTwips(columnPitch * twipsPerMm);
    g.rowPitch = wholeTwips(rowPitch * twipsPerMm);
    // The engine leaves out a row that ends in the last 10 twips of the page: a sheet whose grid
    // ends there (a label of the whole sheet) gives up that much of its last row's height.
    const double room = a4HeightTwips - pageBottomAllowance - g.topMargin * twipsPerMm;
    const double overflow = g.rows * g.rowPitch - room;
    // Only an overflow of less than a millimetre is absorbed. One 297 mm row with no top margin
    // has 16838 − 10 = 16828 twips of room, so its pitch becomes 16828. Rounding down keeps the
    // sum of the rows within the room.
    if (overflow > 0 && overflow < twipsPerMm) g.rowPitch = std::floor(room / g.rows);
    // Taken after the pitch correction, so that a label is never larger than its pitch.
    g.labelWidth = std::min(g.columnPitch, product.width * twipsPerMm);
    g.labelHeight = std::min(g.rowPitch, product.height * twipsPerMm);
    return g;
}

int closestBuiltInFormat(const LabelProduct& product) {
    int closest = 0;
    double best = std::numeric_limits<double>::max();
    for (int slot = 0; slot < builtInFormatCount; ++slot) {
        const LabelFormat format = LabelFormat::parse(builtInLabelFormats()[slot]);
        const double dw = format.labelWidth / twipsPerMm - product.width;
        const double dh = format.labelHeight / twipsPerMm - product.height;
        // Straight-line distance between the two sizes in millimetres; on a tie the lower slot
        // stays, since only a smaller distance replaces it.
        const double distance = std::hypot(dw, dh);
        if (distance < best) {
            best = distance;
            closest = slot;
        }
    }
    return closest;
}

QString productFormatRecord(const LabelProduct& product, const LabelSheetGeometry& geometry) {
    LabelFormat format = LabelFormat::parse(builtInLabelFormats()[closestBuiltInFormat(product)]);
    // The scales need the built-in format's own label size, so they must be computed before
    // labelWidth and labelHeight are overwritten below. They use the product's label, not its
    // pitch, which keeps the gap between labels out of the field boxes.
    const double sx = geometry.labelWidth / format.labelWidth;
    const double sy = geometry.labelHeight / format.labelHeight;
    // Fonts follow the tighter direction, so that text keeps to its box in both.
    const double sf = std::min(sx, sy);
    for (FieldLayout& field : format.fields) {
        field.x = wholeTwips(field.x * sx);
        field.y = wholeTwips(field.y * sy);
        field.width = wholeTwips(field.width * sx);
        field.height = wholeTwips(field.height * sy);
        field.fontSize = quarterPoints(field.fontSize * sf);
    }
    format.name = productFormatName(product);
    format.topMargin = static_cast<float>(geometry.topMargin);
    format.leftMargin = static_cast<float>(geometry.leftMargin);
    // The record's label size is the pitch from one label to the next, including any gap.
    format.labelWidth = static_cast<float>(geometry.columnPitch);
    format.labelHeight = static_cast<float>(geometry.rowPitch);
    return format.toText();
}

LabelSheetGeometry geometryOfRecord(const QString& record) {
    // Throws Failure for a record that cannot be read.
    const LabelFormat format = LabelFormat::parse(record);
    LabelSheetGeometry g;
    g.columns = formatColumns(format.name);
    g.rows = formatRows(format.name);
    g.topMargin = format.topMargin;
    g.leftMargin = format.leftMargin;
    g.columnPitch = format.labelWidth;
    g.rowPitch = format.labelHeight;
    g.labelWidth = format.labelWidth;
    g.labelHeight = format.labelHeight;
    // Margins and pitch stay those of the record, even for a product; the table supplies only the
    // label size, cut to the pitch.
    if (const LabelProduct* product = productOfFormatName(format.name)) {
        g.labelWidth = std::min(g.columnPitch, product->width * twipsPerMm);
        g.labelHeight = std::min(g.rowPitch, product->height * twipsPerMm);
    }
    return g;
}

}  // namespace mailora::labels
