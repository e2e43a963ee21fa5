#pragma once
// The message boxes of start-up and of the program's end: not installed, missing template,
// template in use, the failure report of a start-up step, and the unhandled-failure report.
// Texts are lines joined by carriage returns.

#include <QString>

#include "base/failure.h"
#include "base/prompter.h"
#include "service/handshakeMessages.h"
#include "service/settings.h"
#include "sheet/sheetLayout.h"
#include "sheet/workbookProblem.h"

namespace mailora {

// The title of the template messages.
inline constexpr const char16_t* templateTitle = applicationTitle;

Message messageOf(const MessageText& text, MessageIcon icon,
                  MessageButtons buttons = MessageButtons::ok);

Message notInstalledMessage(const Settings& settings);
// programDirectory is the folder of the program; a trailing separator is added when missing.
Message missingTemplateMessage(const QString& programDirectory, const Settings& settings);
// titled: the template opened read-only (the template title); else the host handed back nothing
// (the application title).
Message templateInUseMessage(const Settings& settings, bool titled);
// The workbook's list has no columns that its headings or the user named.
Message unknownColumnsMessage(const QString& workbook, const Settings& settings);
// What the program does after a workbook it could not open.
enum class Then { templateList, listBefore, programEnds };
// A workbook the office cannot open: the file's name, folder and why, and what happens now.
Message unopenableMessage(const QString& workbook, WorkbookProblem problem, Then then);
// The user closed the list's window in the spreadsheet (stoppedRow: the row a run stopped at, 0
// when none ran); yes opens the list again, no ends the program. discarded: the list was closed
// without saving what the run wrote, so its results are gone and searchAgain rows are to be
// searched again.
Message listClosedMessage(int stoppedRow, bool discarded = false, int searchAgain = 0);
// What dash removal did: the number of cells of the postcode column it changed.
// 목록 열기 leaves a list the program opened: asked before it closes when it has changes
// (저장, 저장 안 함, 취소: it stays open).
Message leftListChangedMessage(const QString& workbook);
// Its changes could not be saved: it stays open.
Message leftListNotSavedMessage(const QString& workbook);

Message dashesRemovedMessage(ColumnCode column, int cells);
// A failure of a start-up step: the window and the procedure name where it happened
// ("frmMain", ": Activate()").
Message failureReport(const Failure& failure, const QString& window, const QString& procedure,
                      const Settings& settings);
// Where the addresses the service gets come from: "원본 시트의 D, E열" (address and detail).
QString consentColumnsText(const SheetLayout& layout);
// The consent question for the list's own address columns.
Message consentMessage(const Settings& settings, const SheetLayout& layout);

// A failure that no handler caught; the program ends after it.
Message unhandledFailureReport(const Failure& failure);

}  // namespace mailora
