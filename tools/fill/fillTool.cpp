/*
 * Fills the postcodes of a list from the command line and saves the result as a workbook. One
 * FillSession settles the paths, loads the local book or signs in to the online service, opens the
 * list in a headless LibreOffice, runs the search and saves. A step that cannot go on throws Stop,
 * which fill() turns into a message and an exit status once the session is destroyed. The steps
 * share the paths, settings_, state_ and the office, so their order in run() matters: checks that
 * need no office come first, and the output is replaced only after the run.
 */
#include "tools/fill/fillTool.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/appMessages.h"
#include "app/environment.h"
#include "app/handshakeVerdict.h"
#include "app/programState.h"
#include "app/searchSession.h"
#include "base/encoding.h"
#include "base/failure.h"
#include "batch/findEndRow.h"
#include "batch/layoutDetection.h"
#include "batch/layoutHeadings.h"
#include "batch/searchResultSheet.h"
#include "service/headlessDriver.h"
#include "service/settings.h"
#include "sheet/calc/calcHost.h"
#include "sheet/calc/lockFile.h"
#include "sheet/csvCheck.h"
#include "sheet/csvFormat.h"
#include "sheet/formatLimits.h"
#include "sheet/saveFormat.h"
#include "sheet/workbookProblem.h"
#include "today/storeSchema.h"
#include "tools/common/messageLanguage.h"
#include "tools/common/toolMain.h"
#include "tools/fill/consoleProgress.h"
#include "tools/fill/consolePrompter.h"
#include "tools/fill/fillOptions.h"
#include "tools/fill/interruption.h"
#include "tools/fill/outputFile.h"
#include "tools/fill/terminalPassword.h"
#include "tools/fill/workingCopy.h"

namespace mailora {

namespace {

namespace fs = std::filesystem;

// Ends the command with a message and an exit status.
struct Stop {
    // Holds neither the program's name nor a closing line break; fill() adds both.
    std::string message;
    // Applies to each throw that gives only a message, such as a missing input file; the command
    // then returns 1.
    int status = fillExit::failed;
};

constexpr const char* programName = "mailora-fill";

// Goes by the extension alone, dot included. What the file really holds comes out later, when
// openList() has the office open it.
bool opensAsWorkbook(const fs::path& path) {
    const std::string ext = lowerExtension(path);
    return ext == ".xlsx" || ext == ".nxl" || ext == ".ods" || ext == ".xls" || ext == ".csv";
}

std::string failureText(const Failure& f) {
    return f.description() + " (" + std::to_string(f.number()) + ")";
}

// Rows as ranges: 2-26, 30.
std::string rowRanges(const std::vector<int>& rows) {
    // Expects the rows in ascending order. 2, 3, 4, 30 gives "2-4, 30"; a row listed twice is
    // written twice, and an empty vector gives an empty string.
    std::string out;
    for (size_t i = 0; i < rows.size();) {
        // j moves to the last row of the unbroken run that starts at i. When it stays at i, the
        // row is written alone, without a dash.
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(rows[i]);
        if (j > i) out += "-" + std::to_string(rows[j]);
        i = j + 1;
    }
    return out;
}

// What the user reads when the list's columns cannot be told: why, the headings seen, and how
// to name the columns.
std::string undetectedLayoutText(const LayoutDetection& d, const std::string& file) {
    // The most particular advice wins: a heading row found too far down, then a sheet with no
    // column left for the status, and last the general hint on naming columns. The first two
    // return early.
    std::string text = "cannot tell the columns of " + file;
    if (!d.sheet.empty()) text += ", sheet \"" + utf16ToUtf8(d.sheet) + "\"";
    text += ": " + d.problem + "\n";
    if (!d.sheet.empty()) text += "  " + headingsLine(d) + "\n";
    // 0 means that no such row was seen. Otherwise the user needs just this row number, so the
    // advice about columns is left out.
    if (d.laterHeadingRow != 0) {
        const std::string row = std::to_string(d.laterHeadingRow);
        return text + "  row " + row +
               " reads as a heading row, but headings are looked for in rows 1-" +
               std::to_string(headingRowsSearched) + " only: give it with --heading-row " + row;
    }
    if (d.noColumnLeft) {
        // The roles are told: only the status needs a column, and one the user names works. The
        // example is the first column without a heading after the list's own.
        ColumnCode last = firstSheetColumn;
        // Ends as the rightmost column that a role holds; starting from the first sheet column
        // gives it a usable value in any case.
        for (LayoutRole role : layoutRoles) last = std::max(last, d.found.column(role));
        const auto headed = [&](ColumnCode c) {
            return std::any_of(d.headings.begin(), d.headings.end(),
                               [&](const SheetHeading& h) { return h.column == c; });
        };
        // With the roles ending at F and headings on G and H, free stops at I. If every column up
        // to the sheet's last one has a heading, free ends beyond it and no example is given.
        ColumnCode free = last + 1;
        while (free <= lastSheetColumn && headed(free)) ++free;
        text += "  the sheet's columns in use go on to " + columnName(lastSheetColumn) +
                ": delete the columns after " + columnName(last) + " that the list does not use";
        if (free <= lastSheetColumn)
            text +=
                ", or name one for the status, for example --columns status=" + columnName(free);
        return text;
    }
    // Shows one accepted heading for each role, the first of its list, so headingsOfRole() must
    // not be empty for a role in layoutRoles.
    text += "  name the columns in row " + std::to_string(d.headingRow) + " with headings such as";
    for (LayoutRole role : layoutRoles) text += " " + utf16ToUtf8(headingsOfRole(role).front());
    text += ",\n  or give them with --columns, for example --columns ";
    std::string example;
    // Repeats the columns that were found, so that the user only has to add the missing ones:
    // postcode in C and address in D give "postcode=C,address=D". Roles whose column is added when
    // missing are left out, since the list need not have them.
    for (LayoutRole role : layoutRoles) {
        const ColumnCode column = d.found.column(role);
        if (column != noColumn && !columnRole(role).addedWhenMissing)
            example += (example.empty() ? "" : ",") + std::string(roleKey(role)) + "=" +
                       columnName(column);
    }
    // With no column found there is nothing to repeat, so a made-up choice shows how the option is
    // written.
    text += example.empty() ? "postcode=F,address=G,detail=H" : example;
    return text;
}

// The tool's words for what keeps a workbook from being filled, with the way out.
std::string workbookProblemText(WorkbookProblem problem) {
    // The result must read well after "cannot open NAME: ". The protected sheet alone comes
    // without "it is", because openList() also puts it after "sheet NAME is a".
    const std::string words(problemWords(problem));
    switch (problem) {
        case WorkbookProblem::damaged:
            return "it is " + words + " or not a workbook";
        case WorkbookProblem::passwordProtected:
            return "it is " + words + "; save it without a password first";
        case WorkbookProblem::protectedSheet:
            return words + "; remove its protection first";
        // These two have no advice here and fall to the plain sentence below. The switch has no
        // default, so a compiler can warn when a new problem is added without a case.
        case WorkbookProblem::readOnly:
        case WorkbookProblem::heldElsewhere:
            break;
    }
    return "it is " + words;
}

// " (lock by NAME since TIME)" from the workbook's lock file; empty without one.
std::string lockText(const fs::path& workbook) {
    // Names the lock's user name, else the system user, else "someone". The text starts with a
    // space because the caller appends it straight to its own sentence.
    const auto owner = calc::readLockFile(workbook);
    if (!owner) return {};
    const std::string who = !owner->userName.empty() ? owner->userName : owner->systemUser;
    std::string text = " (lock by " + (who.empty() ? "someone" : who);
    // The host is told only when the lock comes from another machine; on this one it would tell
    // the user nothing.
    if (!owner->host.empty() && owner->host != calc::hostName()) text += " on " + owner->host;
    if (!owner->editTime.empty()) text += " since " + owner->editTime;
    return text + ")";
}

// Holds everything one run of the tool needs. It is built for a single call of run(), and the
// hooks given to session_ keep pointers into it, so it must stay where it is while the session
// lives.
class FillSession {
  public:
    // The terminal test asks about the process's own standard error, whatever stream err is.
    // sessionHooks() is called here before session_ exists: it may take addresses and capture
    // this, but must not use the session.
    FillSession(const Environment& environment, const FillOptions& options, std::ostream& out,
                std::ostream& err)
        : environment_(environment),
          o_(options),
          out_(out),
          err_(err),
          progress_(err, ::isatty(STDERR_FILENO) == 1),
          prompter_(out, err, &progress_),
          state_(ProgramState::of(environment)),
          session_(state_, settings_, sessionHooks()) {}

    // Returns only once the workbook is saved, with completed or incomplete from
    // reportShortfalls(). Every other end is an exception that fill() catches.
    int run() {
        // Comes first because it sets input_, output_ and settings_, and because a wrong path
        // should be refused before a password is asked for or the office starts.
        settleFiles();
        const DataFolder data = environment_.bookFolder(QString::fromStdString(o_.dataDirectory));
        state_.dataDirectory = data.folder;
        if (o_.online()) {
            signIn();
        } else {
            try {
                session_.loadLocalBook();
            } catch (const Failure& f) {
                throw Stop{"cannot use the postcode book in " + data.folder.toStdString() + " (" +
                           data.source.toStdString() + "): " + f.description()};
            }
        }
        tellTodayStore();
        session_.setRoadAddress(o_.roadAddress);

        // A local of run(), so when a later step throws, the office object is destroyed before the
        // members, among them the working copy that it has open.
        std::unique_ptr<calc::CalcHost> host = startOffice();
        interrupts_.watchOffice(host->officeProcessId());
        const SheetLayout layout = openList(*host);
        // Flushed so that the chosen columns can be read before a long run, even when the output
        // goes to a pipe or a file.
        out_ << words_("columns: ", "열: ") << layoutText(layout) << "\n" << std::flush;

        // The call of session_.run() takes no layout; the session finds it in state_, so it has to
        // be set before the run.
        state_.layout = layout;
        RunResult result;
        try {
            result = session_.run(*host, prompter_,
                                  o_.all ? SearchMode::everyRow : SearchMode::missingPostcodes,
                                  o_.online());
        } catch (const Failure& f) {
            // Both ways out of the run finish the progress first, since the messages that follow
            // go to the same stream.
            progress_.finish();
            throw Stop{"the run failed: " + failureText(f) + "; nothing was saved"};
        }
        progress_.finish();
        switch (result.end) {
            case RunResult::End::completed:
            case RunResult::End::quit:  // the console's progress never asks to quit
                break;
            // Has its own status, 4, so that a script can tell changed data from a run that
            // failed.
            case RunResult::End::dataChanged:
                throw Stop{
                    "the postcode book's data date differs from the service's; the workbook "
                    "was not changed",
                    fillExit::stopped};
            case RunResult::End::programEnds:
                // An office that went away is told apart from other failures, as the cause then
                // lies outside the search.
                if (result.failure && failure::isGoneAway(*result.failure))
                    throw Stop{"LibreOffice went away during the run: " +
                               failureText(*result.failure) + "; nothing was saved"};
                throw Stop{result.failure ? "the run failed: " + failureText(*result.failure) +
                                                "; nothing was saved"
                                          : "the run ended early; nothing was saved"};
        }

        // save() also closes the workbook, so it has to come before quit(). The "saved" line is
        // printed only after both, when nothing more can turn the run into a failure to save.
        save(*host);
        host->quit();
        host.reset();
        out_ << words_("saved: ", "저장: ") << output_.string() << "\n";
        if (layout.formKept) {
            out_ << words_(
                        "note: kept as an upload form: postcodes only; each row's status and "
                        "note are on the sheet ",
                        "참고: 업로드 양식을 그대로 두었습니다 (우편번호만 적음). 행마다 결과는 ")
                 << utf16ToUtf8(searchResultSheetName) << words_("\n", " 시트에 있습니다\n");
            if (o_.roadAddress)
                out_ << words_(
                    "note: --road-address adds no column to a form kept as it came; fill it "
                    "with --mark-form for the 도로명주소 column\n",
                    "참고: 그대로 둔 업로드 양식에는 도로명주소 열을 덧붙이지 않습니다. "
                    "도로명주소 열이 필요하면 --mark-form으로 채우십시오\n");
        } else if (layout.uploadForm && layout.colourless) {
            // openList() never keeps a CSV form as it came, so such a list has gained a status
            // column that its upload form does not have.
            out_ << words_("note: this CSV list is an upload form; remove the status column ",
                           "참고: 이 CSV 목록은 업로드 양식입니다. 올리기 전에 상태 열 ")
                 << columnName(layout.status)
                 << words_(" before uploading it\n", "을 지우십시오\n");
        }
        // Can follow the note above: an upload form that is read from CSV and saved as CSV gets
        // both.
        if (isCsvPath(output_))
            out_ << words_("note: a CSV file keeps no colours; the status column ",
                           "참고: CSV 파일에는 색이 남지 않습니다. 상태 열 ")
                 << columnName(layout.status)
                 << words_(" tells each row's outcome\n", "에서 행마다 결과를 볼 수 있습니다\n");
        return reportShortfalls(result);
    }

  private:
    // Which of today's codes the run has: the store's provinces and issue date, or why 6-digit
    // codes will be written.
    void tellTodayStore() {
        // Without a store the run goes on, so the user hears of it here only when --road-address
        // was given, which depends on the store.
        const std::shared_ptr<today::TodayStore> store = session_.openTodayStore();
        if (!store) {
            if (o_.roadAddress)
                err_ << programName
                     << words_(
                            ": --road-address needs today's postcodes; import Korea Post's "
                            "files with mailora-import first\n",
                            ": --road-address에는 오늘의 우편번호가 필요합니다. 먼저 "
                            "mailora-import로 우체국 우편번호 DB를 가져오십시오\n");
            return;
        }
        // The store also records sources of other kinds; only the building sources name the
        // provinces whose addresses it covers.
        std::string provinces;
        for (const today::SourceRecord& s : store->sources()) {
            if (s.kind != today::buildingSource) continue;
            provinces += (provinces.empty() ? "" : ", ") + s.provinceName;
        }
        // The date is one number with the year in front and two digits each for month and day:
        // 12345678 would be printed as 1234-56-78. That takes 11 bytes with the closing null, so
        // 16 are enough.
        const int issue = store->issueDate();
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", issue / 10000, issue / 100 % 100,
                      issue % 100);
        out_ << words_("today's postcodes (5 digits): ", "오늘의 우편번호(5자리): ")
             << (provinces.empty() ? words_("no province", "시도 없음") : provinces) << " ("
             << store->provinceCount() << words_(" provinces", "개 시도") << "), "
             << words_("issue of ", "") << date << words_("", " 자료") << "\n";
    }

    // The callbacks run later, out of the session, and reach the streams, state_ and environment_
    // through this. Designated initializers must follow the order in which SessionHooks declares
    // its members.
    SessionHooks sessionHooks() {
        return {
            .fetch = networkFetcher(),
            // A download shows its caption on standard error.
            .view = {.setCaption =
                         [this](const QString& caption) {
                             // A caption that state_ already holds is not printed again, so
                             // repeated updates of the same text give one line.
                             if (caption != state_.caption()) err_ << caption.toStdString() << "\n";
                         }},
            .progress = &progress_,
            .driver = &driver_,
            .shippedRoadTable = environment_.shippedRoadTable(),
            .noRoadTable =
                [this](const Failure& f) {
                    err_ << programName << ": no road table (" << f.description()
                         << "); road-name addresses are left to the second pass\n";
                },
            // Nobody looks at a headless sheet: its writes wait for the end of a local run.
            .flushBeforeExchange = o_.online(),
            .noTodayStore =
                [this](const Failure& f) {
                    // exchange() sets the flag and returns its old value, so the first call prints
                    // the warning and later ones leave at once.
                    if (std::exchange(toldNoTodayStore_, true)) return;
                    err_ << programName << ": cannot use today's postcodes (" << f.description()
                         << "); the run writes the book's 6-digit codes\n";
                },
            .downloadFolder =
                [this](const QString& folder) { return environment_.downloadFolder(folder); },
            .bookNews =
                [this](const QString& news) {
                    err_ << programName << ": " << news.toStdString() << "\n";
                },
        };
    }

    // Leaves input_ and output_ absolute and checked. Wrong choices on the command line end with
    // the usage status, while faults met in the file system end with the plain failure.
    void settleFiles() {
        std::error_code ec;
        // The path is made absolute against the current folder and tidied as text: in /w,
        // "x/../a.csv" becomes /w/a.csv. The calls that take ec do not throw; a test that fails
        // with an error counts as false and ends in the message beside it.
        input_ = fs::absolute(o_.workbook, ec).lexically_normal();
        if (!fs::exists(input_, ec)) throw Stop{"no such file: " + o_.workbook};
        if (!fs::is_regular_file(input_, ec)) throw Stop{"not a file: " + o_.workbook};
        if (!opensAsWorkbook(input_))
            throw Stop{"cannot fill " + o_.workbook +
                           ": use a workbook in .xlsx, .nxl, .ods or .xls, or a CSV list (.csv)",
                       fillExit::usage};
        // A CSV list the office would cut, garble or move is refused before anything starts.
        if (isCsvPath(input_)) {
            // Two outcomes are kept apart: a file that cannot be read throws, while one that can
            // be read but would not survive the office returns its reason.
            std::optional<std::string> problem;
            try {
                problem = readCsvListProblem(input_);
            } catch (const Failure& f) {
                throw Stop{"cannot read " + o_.workbook + ": " + f.description()};
            }
            if (problem) throw Stop{"cannot fill " + o_.workbook + ": " + *problem};
        }
        // inPlace is looked at first, then a given output, and only then the name made from the
        // input.
        if (o_.inPlace)
            output_ = input_;
        else if (!o_.output.empty())
            output_ = fs::absolute(o_.output, ec).lexically_normal();
        else
            output_ = defaultOutputPath(input_);
        if (!saveFormatFor(output_))
            throw Stop{"cannot save as " + output_.string() +
                           ": the output must end in .xlsx, .nxl, .ods or .xls (or .csv for a "
                           "CSV list)",
                       fillExit::usage};
        // A CSV file holds one sheet: a workbook's other sheets would be lost.
        if (isCsvPath(output_) && !isCsvPath(input_))
            throw Stop{"cannot save as " + output_.string() +
                           ": a CSV file holds one sheet and no colours; save the workbook as "
                           ".xlsx, .nxl, .ods or .xls",
                       fillExit::usage};
        // Compares the files themselves and not the spelling of their paths, so an output that
        // reaches the workbook through a link is caught too. An output that does not exist yet
        // gives false.
        if (!o_.inPlace && fs::equivalent(input_, output_, ec))
            throw Stop{"the output is the workbook itself; use --in-place to change it",
                       fillExit::usage};
        if (fs::is_directory(output_, ec))
            throw Stop{"the output is a folder: " + output_.string()};
        if (!fs::is_directory(output_.parent_path(), ec))
            throw Stop{"no such folder: " + output_.parent_path().string()};
        // Only matters in place; otherwise the input is just read and may well be read-only.
        if (o_.inPlace && ::access(input_.c_str(), W_OK) != 0)
            throw Stop{input_.string() + " is read-only; save the filled list elsewhere with -o"};
        // Asked in place as well: save() writes a temporary file that then takes the output's
        // place, so a writable workbook in a read-only folder is not enough.
        if (const auto why = unwritableFolder(output_))
            throw Stop{o_.inPlace ? input_.string() + " is in a read-only folder (" + *why +
                                        "); save the filled list elsewhere with -o"
                                  : "cannot save " + output_.string() + ": " + *why};
        // The settings for a local run. For the online service signIn() replaces them with those
        // of the given site.
        settings_ = environment_.settings();
    }

    // The handshake with the online service; every outcome but a clean sign-in stops the tool.
    void signIn() {
        // Must come before the handshake and the consent message, which both concern this site.
        settings_ = environment_.settingsForSite(QString::fromStdString(o_.service));
        if (o_.id.empty())
            throw Stop{"the online service needs an account: --id ID", fillExit::usage};

        QString password;
        // A password from the environment goes before the terminal, so the tool can run
        // unattended. askPassword() returns nothing when there is no terminal to ask on.
        if (!environment_.password().isEmpty()) {
            password = environment_.password();
        } else {
            const auto typed = askPassword("password for " + o_.id + ": ");
            if (!typed) throw Stop{"no password: set MAILORA_PASSWORD or run on a terminal"};
            password = QString::fromStdString(*typed);
        }
        const HandshakeOutcome outcome =
            session_.handshake(QString::fromStdString(o_.id), password);
        password.fill(u'\0');
        const HandshakeVerdict verdict = interpretHandshake(outcome, settings_);
        // The failure's full message is shown first; the switch then adds the one line that ends
        // the command.
        if (verdict.failure) prompter_.ask(*verdict.failure);
        switch (verdict.kind) {
            case HandshakeVerdict::Kind::signedIn:
                break;
            case HandshakeVerdict::Kind::refused:
                throw Stop{"the service refused the login of " + o_.id};
            case HandshakeVerdict::Kind::unreachable:
                throw Stop{"cannot reach the service at " + o_.service +
                           (outcome.failure.isEmpty() ? "" : ": " + outcome.failure.toStdString())};
            case HandshakeVerdict::Kind::cancelled:
                throw Stop{"the handshake with the service at " + o_.service + " was cancelled"};
        }
        if (verdict.upgrade) {
            // Nobody answers the question on a console: it is told as a warning.
            Message upgrade = *verdict.upgrade;
            upgrade.icon = MessageIcon::exclamation;
            upgrade.buttons = MessageButtons::ok;
            prompter_.ask(upgrade);
            throw Stop{"the service reports a new program version (" +
                       outcome.serviceVersion.toStdString() + "); stopping before the run"};
        }
        // Reached only without an upgrade. A notice by itself does not stop the run; it does so
        // only when the verdict says that it ends the program.
        if (verdict.notice) {
            prompter_.ask(*verdict.notice);
            if (verdict.noticeEndsProgram) throw Stop{"the service's notice ends the program"};
        }
        // The message is shown for reading only and no answer to it is used: the option is the one
        // way to agree. The check comes before the list is opened, so no address has been read
        // from it by then.
        if (!o_.consent) {
            Message consent = consentMessage(settings_, state_.layout);
            consent.buttons = MessageButtons::ok;
            prompter_.ask(consent);
            throw Stop{"addresses are sent to the online service only with --consent",
                       fillExit::stopped};
        }
        // Finishing the progress first keeps this line apart from it, as both write to err. The
        // driver is a member, so the captured this is valid as long as the driver is.
        driver_.onRetry([this](const QString& failure, std::chrono::milliseconds pause) {
            progress_.finish();
            err_ << programName << ": the service failed (" << failure.toStdString()
                 << "); trying again in " << pause.count() << " ms\n";
        });
    }

    // The caller owns the office. A failed start becomes a Stop here, so that the message says
    // which program could not be started.
    std::unique_ptr<calc::CalcHost> startOffice() {
        calc::CalcHost::Options options;
        options.headless = true;
        // Nobody sees a headless sheet: its writes go out in as few flushes as the run needs.
        options.flushInterval = std::chrono::hours(24);
        try {
            return std::make_unique<calc::CalcHost>(options);
        } catch (const Failure& f) {
            throw Stop{"LibreOffice cannot be started: " + failureText(f)};
        }
    }

    // Leaves the workbook open in host and returns a layout with colourless and formKept settled.
    // All that can refuse the list is checked here, before the search, so that a long run is not
    // lost when it comes to saving.
    SheetLayout openList(calc::CalcHost& host) {
        try {
            // Saved elsewhere, the input is only read: the office opens a copy of it.
            if (!o_.inPlace) copy_ = std::make_unique<WorkingCopy>(input_);
            host.openWorkbook(copy_ ? copy_->path() : input_);
        } catch (const WorkbookFailure& f) {
            // This failure carries the kind of problem, so the message can add a way out where a
            // plain Failure has only its text and number.
            throw Stop{"cannot open " + input_.string() + ": " + workbookProblemText(f.problem())};
        } catch (const Failure& f) {
            throw Stop{"cannot open " + input_.string() + ": " + failureText(f)};
        } catch (const fs::filesystem_error& e) {
            // Not a Failure: without this handler fill() would print the library's own text and
            // not say that the list could not be opened.
            throw Stop{"cannot open " + input_.string() + ": " + e.code().message()};
        }
        if (!host.hasActiveWorkbook()) throw Stop{"cannot open " + input_.string()};
        // Asked before the read-only test, so that a list open elsewhere is told with the owner of
        // its lock and not merely as read-only.
        if (o_.inPlace && host.activeWorkbookHeldElsewhere())
            throw Stop{input_.string() + " is open in another program" + lockText(input_) +
                       "; close it there, or save elsewhere with -o"};
        if (o_.inPlace && host.activeWorkbookReadOnly())
            throw Stop{input_.string() + " is read-only; save the filled list elsewhere with -o"};
        if (const auto cut = workbookDoesNotFit(host, output_))
            throw Stop{"cannot save as " + output_.filename().string() + ": " + *cut,
                       fillExit::usage};
        // cellCut() binds one sheet after another. It has to stay ahead of detectLayout(), because
        // worksheetProtected() further down takes no sheet name and must ask about the list's
        // sheet.
        if (const auto cut = cellCut(host))
            throw Stop{"cannot save as " + output_.filename().string() + ": " + *cut,
                       fillExit::usage};
        // Stays empty when no sheet was named, which leaves the choice to detectLayout(). A given
        // name must match exactly, letter case and spaces included.
        std::optional<Text> sheet;
        if (!o_.sheet.empty()) {
            sheet = utf8ToUtf16(o_.sheet);
            const std::vector<Text> names = host.worksheetNames();
            if (std::find(names.begin(), names.end(), *sheet) == names.end()) {
                std::string listed;
                for (const Text& name : names)
                    listed += (listed.empty() ? "" : ", ") + ("\"" + utf16ToUtf8(name) + "\"");
                throw Stop{input_.filename().string() + " has no sheet \"" + o_.sheet + "\"" +
                           (listed.empty() ? "" : "; its sheets: " + listed)};
            }
        }
        const LayoutDetection detection = detectLayout(host, sheet, o_.columns, o_.headingRow);
        if (!detection.layout)
            throw Stop{undetectedLayoutText(detection, input_.filename().string()),
                       fillExit::stopped};
        SheetLayout layout = *detection.layout;
        // Goes by the input, not the output: a CSV list saved as .xlsx is still treated as one
        // without colours.
        layout.colourless = isCsvPath(input_);
        // A CSV file holds one sheet: a list kept as it came has nowhere for its results.
        if (layout.colourless && o_.keepForm.value_or(false))
            throw Stop{"cannot keep " + input_.filename().string() +
                           " as it came: a CSV file holds one sheet, so the results have no "
                           "sheet of their own; fill it without --keep-form (its status column "
                           "then tells each row's outcome), or save it as .xlsx or .xls first",
                       fillExit::usage};
        // CSV is never kept as it came. For other lists the user's choice decides, and without one
        // the headings do: a marked form is kept, a plain list is not.
        layout.formKept = !layout.colourless && o_.keepForm.value_or(layout.uploadForm);
        if (host.worksheetProtected())
            throw Stop{"cannot fill " + input_.filename().string() + ": sheet \"" +
                       utf16ToUtf8(layout.sheet) + "\" is a " +
                       workbookProblemText(WorkbookProblem::protectedSheet)};
        // Stops only when there is content below the headings but no address text. With headings
        // in row 1 and content down to row 30, end.row is 1 and lastContentRow is 30. A list with
        // nothing below its headings passes this test and goes on to the run.
        const EndRowScan end = scanEndRow(host, layout);
        if (end.row == layout.headingRow && end.lastContentRow > layout.headingRow)
            throw Stop{"nothing to search in " + input_.filename().string() +
                           ": the address column " + columnName(layout.address) +
                           " shows no text in rows " + std::to_string(layout.firstDataRow()) + "-" +
                           std::to_string(end.lastContentRow) +
                           " (it holds only formulas or cells that show nothing)",
                       fillExit::stopped};
        return layout;
    }

    // A cell on any sheet whose text the output's format would cut.
    std::optional<std::string> cellCut(calc::CalcHost& host) {
        // A limit of 0 means that the format sets none, so the sheets need not be read at all.
        const auto format = saveFormatFor(output_);
        if (!format || limitsOf(*format).cellCharacters == 0) return std::nullopt;
        for (const Text& name : host.worksheetNames()) {
            // A sheet that cannot be bound is passed over, so its cells are not measured. The
            // first cell that is too long ends the search; others are not listed.
            if (!host.bindWorksheet(name)) continue;
            if (const auto found = host.firstTextLongerThan(limitsOf(*format).cellCharacters))
                return cellDoesNotFit(output_, name, found->first, found->second);
        }
        return std::nullopt;
    }

    void save(SheetHost& host) {
        try {
            // A new output is as private as the list it copies.
            std::error_code ec;
            // Read before the file is replaced, because in place the input and the output are the
            // same file. If the mode cannot be read, none is passed on.
            const fs::perms inputMode = fs::status(input_, ec).permissions();
            replaceAfterSave(
                output_,
                [&](const fs::path& temporary) {
                    // Closing belongs in the callback, after saving, so that the office has let go
                    // of the workbook before replaceAfterSave() goes on to replace the output.
                    host.saveWorkbookAs(temporary);
                    host.closeWorkbook();
                },
                ec ? std::nullopt : std::optional<fs::perms>(inputMode));
        } catch (const Failure& f) {
            throw Stop{"cannot save " + output_.string() + ": " + failureText(f)};
        } catch (const fs::filesystem_error& e) {
            // path2() is set only for an error that concerns two paths, such as a failed rename.
            // Without it the message names no place where the filled workbook could be found.
            throw Stop{"cannot save " + output_.string() + ": " + e.code().message() +
                       (e.path2().empty()
                            ? ""
                            : "; the filled workbook is kept in " + e.path2().string())};
        }
    }

    // Called after the save, so it never reports a failure, only completed or incomplete. Its
    // messages go to err, apart from the "saved" line on out.
    int reportShortfalls(const RunResult& result) {
        int status = fillExit::completed;
        for (const PassInterruption& stop : result.interruptions) {
            std::string what =
                !stop.failed
                    ? "the address service was cancelled"
                    : "the address service failed (" +
                          (stop.failure.empty() ? std::string("no reason given") : stop.failure) +
                          ")";
            what += " in pass " + std::to_string(stop.pass);
            if (!stop.batchRows.empty())
                what += "; rows " + rowRanges(stop.batchRows) + " of its batch got no answer";
            // A pass that stopped with nextRow 41 and lastEndRow 60 reports rows 41-60. When
            // nextRow is already past the last row, nothing was left over and the part is omitted.
            if (stop.nextRow <= result.lastEndRow)
                what += "; rows " + std::to_string(stop.nextRow) + "-" +
                        std::to_string(result.lastEndRow) + " were not reached in that pass";
            err_ << programName << ": " << what << "; those rows are unchanged\n";
            status = fillExit::incomplete;
        }
        // Does not change the status: these rows were still handed on to the other sources, so
        // they do not count as missed.
        if (!result.todayAmbiguousRows.empty())
            err_ << programName << ": today's postcodes give the addresses of rows "
                 << rowRanges(result.todayAmbiguousRows)
                 << " two codes; they were left to the book and the address service\n";
        if (!result.unansweredRows.empty()) {
            err_ << programName << ": the address service did not answer rows "
                 << rowRanges(result.unansweredRows)
                 << "; they are marked with the status \"응답없음\" and have no new postcode\n";
            status = fillExit::incomplete;
        }
        return status;
    }

    // This and o_ are references, so the caller's objects must outlive the session.
    const Environment& environment_;
    const FillOptions& o_;
    // Takes the English text first and the Korean one second; the language is settled once, when
    // the session is built.
    const cli::Wording words_{cli::koreanMessages()};
    bool toldNoTodayStore_ = false;
    // Declared ahead of the session, the driver and the working copy, so it is destroyed after
    // them and the watch lasts through their clean-up.
    InterruptWatch interrupts_;
    std::ostream& out_;
    std::ostream& err_;
    ConsoleProgress progress_;
    ConsolePrompter prompter_;
    Settings settings_;
    fs::path input_, output_;
    // Null in place. Otherwise the copy stays until the session ends, which is after run() has let
    // go of the office.
    std::unique_ptr<WorkingCopy> copy_;
    HeadlessDriver driver_;
    ProgramState state_;
    // Must stay last. It is built from state_, settings_ and hooks that point to progress_ and
    // driver_, and being destroyed first it never outlives them.
    SearchSession session_;
};

// The run of the tool with its options; returns the exit status.
int fill(const Environment& environment, const FillOptions& options, std::ostream& out,
         std::ostream& err) {
    // The message is only stored in the handlers and printed after the try block, when the
    // session's destructor has run.
    std::string failure;
    int status = fillExit::failed;
    try {
        FillSession session(environment, options, out, err);
        return session.run();
    } catch (const Stop& stop) {
        // Stop does not derive from std::exception, so it needs this handler of its own.
        failure = stop.message;
        status = stop.status;
    } catch (const Failure& f) {
        failure = failureText(f);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The session has cleaned up by now: what an interruption stopped is gone with it.
    if (const int signal = InterruptWatch::received()) {
        // Looked at before the stored message, because an interruption surfaces as some failure
        // whose text would mislead. A run that reached its return above does not come here, even
        // if a signal arrived late.
        err << programName << ": stopped by "
            << (signal == SIGINT   ? "Ctrl+C"
                : signal == SIGHUP ? "SIGHUP"
                                   : "SIGTERM")
            << "; nothing was saved\n";
        // The shell's custom for a command ended by a signal: SIGINT, 2, gives 130 and SIGTERM,
        // 15, gives 143.
        return 128 + signal;
    }
    err << programName << ": " << failure << "\n";
    return status;
}

}  // namespace

int runFillTool(const Environment& environment, const std::vector<std::string>& args,
                std::ostream& out, std::ostream& err) {
    return cli::runTool(fillDescription(), args, out, err, [&](const cli::Arguments& arguments) {
        // The options are a temporary that lives until fill() returns, long enough for the
        // session's reference. fillOptions() runs before fill() is entered, so its usage failure
        // passes to cli::runTool() and not to the handlers in fill().
        return fill(environment, fillOptions(arguments), out, err);
    });
}

}  // namespace mailora
