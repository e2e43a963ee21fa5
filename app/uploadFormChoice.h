#pragma once
// Whether an upload form (headings with the required marks "*") is kept as it came: postcodes
// only, every row's status and note on the sheet 검색결과. The user is asked once per list file;
// the answer is kept in the settings store, by the file's full path, and asked no more.

#include <QString>
#include <optional>

#include "base/prompter.h"
#include "sheet/sheetLayout.h"

namespace mailora {

enum class FormChoice { keep, mark };

// The answer kept for the list file; nullopt when the user was never asked about it.
std::optional<FormChoice> rememberedFormChoice(const QString& listPath);
void rememberFormChoice(const QString& listPath, FormChoice choice);

// The question: keep the form as it is (yes, recommended) or mark the rows with colours and a
// status column (no).
Message uploadFormQuestion(const QString& listPath);

// Whether the run keeps the list as it came: for an upload form that is no CSV file (one sheet,
// no room for the results), the answer kept for its file, else the user's, asked now and kept.
// Any other list is marked as always, and nothing is asked.
bool keepsUploadForm(const QString& listPath, const SheetLayout& layout, Prompter& prompter);

}  // namespace mailora
