#pragma once
// The columns a user named for a list whose headings did not tell them, kept per workbook file in
// the settings store, so that the program asks only once.

#include <QString>
#include <optional>
#include <vector>

#include "batch/layoutDetection.h"

namespace mailora {

struct LayoutAnswer {
    Text sheet;
    std::vector<ColumnChoice> choices;  // every role, noColumn where the list has none
    // The row of the headings the user answered about; nullopt: found again from them.
    std::optional<int> headingRow;
    bool operator==(const LayoutAnswer&) const = default;
};

// The name of a list file's value in the settings store: a digest of its full path, since the
// store compares value names without regard to case and file names do not.
QString listValueName(const QString& workbookPath);

// The answer kept for the workbook file; nullopt when there is none or it cannot be read.
std::optional<LayoutAnswer> rememberedLayout(const QString& workbookPath);
void rememberLayout(const QString& workbookPath, const LayoutAnswer& answer);

// The answer as the store keeps it: the sheet, a tab, role=COLUMN pairs ("-" for none), and for
// headings below row 1 a tab and their row.
QString layoutAnswerText(const LayoutAnswer& answer);
std::optional<LayoutAnswer> layoutAnswerOfText(const QString& text);

}  // namespace mailora
