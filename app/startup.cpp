/*
 * Takes the program from its first activation to a list that the commands can work on, and later
 * swaps or reopens that list. activate() guards run(), which goes in order: book provisioned,
 * workbook opened, sheet bound, layout put into state_. openList, switchList and reopenList then
 * work on the same host. They share paths_.workbook, where empty means the user's template, and
 * state_.layout, which has to describe the sheet bound in the host.
 */
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/appMessages.h"
#include "sheet/csvFormat.h"
#include "sheet/workbookProblem.h"

namespace mailora {
namespace {

constexpr char16_t sourceSheet[] = u"원본";

}  // namespace

Startup::Startup(ProgramState& state, SheetHost& host, Prompter& prompter, const Settings& settings,
                 StartupPaths paths, StartupView view, FileFetcher fetch)
    : state_(state),
      host_(host),
      prompter_(prompter),
      settings_(settings),
      paths_(std::move(paths)),
      view_(std::move(view)),
      fetch_(std::move(fetch)) {}

QString Startup::pristineTemplate(const QString& programDirectory) {
    return QDir(programDirectory).filePath(QStringLiteral("Mailora.nxl"));
}

// started_ is set only at the end of run(), so a start that failed or ended early goes through
// every step again at the next activation.
StartupOutcome Startup::activate() {
    if (view_.provisioning.showProgress) view_.provisioning.showProgress(false);
    if (started_) return {StartupOutcome::Kind::alreadyReady};
    try {
        return run();
    } catch (const Failure& f) {
        // A gone-away failure gets no message here; the caller has to handle it.
        if (failure::isGoneAway(f)) throw;
        prompter_.ask(
            failureReport(f, QStringLiteral("frmMain"), QStringLiteral(": Activate()"), settings_));
        return {StartupOutcome::Kind::failed};
    }
}

// The message is asked before the quit, so the user has answered it while the host is still up.
StartupOutcome Startup::end(const Message& message) {
    prompter_.ask(message);
    host_.quit();
    return {StartupOutcome::Kind::programEnds};
}

// The user's copy of the template, made from the pristine one when missing. An installed
// program's folder is not writable, so the pristine copy itself would open read-only.
QString Startup::workbookToOpen() {
    if (!paths_.workbook.isEmpty()) return paths_.workbook;
    const QString copy = paths_.userTemplate;
    if (QFileInfo(copy).isFile()) return copy;
    QDir().mkpath(QFileInfo(copy).absolutePath());
    // The copy is built under another name and renamed last. A half-written file under the final
    // name would pass the isFile test above at the next start and be opened as the template.
    const QString partial = copy + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a leftover of an interrupted start would make it fail.
    QFile::remove(partial);
    // The steps stop at the first that fails. The permissions are set because QFile::copy carries
    // over those of the source, which may be read-only.
    if (!QFile::copy(pristineTemplate(paths_.programDirectory), partial) ||
        !QFile::setPermissions(
            partial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther) ||
        !QFile::rename(partial, copy)) {
        QFile::remove(partial);
        throw Failure(failure::fileNotFound, "cannot copy the template to " + copy.toStdString());
    }
    return copy;
}

bool Startup::openOrTell(const QString& path, Then then) {
    try {
        host_.openWorkbook(path.toStdString());
        return true;
    } catch (const WorkbookFailure& f) {
        prompter_.ask(unopenableMessage(path, f.problem(), then));
    } catch (const Failure& f) {
        // Only a failed host call is taken to mean an unreadable file; other failures go on to the
        // caller.
        if (failure::isGoneAway(f) || f.code() != failure::hostCallFailed) throw;
        // The office's own words are a source location; what the user needs is that the file
        // is not a workbook it can read.
        prompter_.ask(unopenableMessage(path, WorkbookProblem::damaged, then));
    }
    return false;
}

// paths_.workbook changes only once the new list's layout is known, so until then currentFile()
// still names the list before and a refusal can go back to it.
bool Startup::openList(const QString& path) {
    const QString before = currentFile();
    const SheetLayout beforeLayout = state_.layout;
    if (!openOrTell(path, Then::listBefore)) return false;
    host_.setVisible(true);
    const std::optional<SheetLayout> layout = listLayout(path);
    if (!layout) {
        prompter_.ask(unknownColumnsMessage(path, settings_));
        // The list open before is the one in use again; the other stays open for the user.
        host_.openWorkbook(before.toStdString());
        // Looking for a layout may have bound a sheet of the refused file, so the old sheet is
        // bound again to match the restored layout.
        host_.bindWorksheet(beforeLayout.sheet);
        state_.layout = beforeLayout;
        return false;
    }
    state_.layout = *layout;
    state_.layout.colourless = isCsvPath(path.toStdString());
    paths_.workbook = path;
    // A list counts as the user's own until switchList, after this returns, marks it as opened by
    // the program.
    listOpenedHere_ = false;
    host_.activate();
    return true;
}

// The old file, its opened-here mark and the window's place are read first, because openList
// overwrites the first two and brings another window forward.
bool Startup::switchList(const QString& path) {
    const QString before = currentFile();
    const bool beforeOpenedHere = listOpenedHere_;
    // The window of the list in use: the new list's window takes its place.
    const double left = host_.left(), top = host_.top(), width = host_.width();
    if (!openList(path)) return false;
    listOpenedHere_ = true;
    // QFileInfo compares the files and not the spelling of their paths. Without this test,
    // choosing the current list again would close the list just opened.
    if (QFileInfo(before) == QFileInfo(path)) return true;
    host_.moveWindow(left, top, width);
    if (beforeOpenedHere) closeLeftList(before);
    return true;
}

// An unchanged list closes without a question. For a changed one, cancel leaves it open, save
// saves it, and any other answer closes it unsaved. The switch to the new list stands in each
// case.
void Startup::closeLeftList(const QString& path) {
    const std::filesystem::path file = path.toStdString();
    bool save = false;
    if (host_.workbookModified(file)) {
        const MessageAnswer answer = prompter_.ask(leftListChangedMessage(path));
        if (answer == MessageAnswer::cancel) return;
        save = answer == MessageAnswer::save;
    }
    try {
        host_.closeOtherWorkbook(file, save);
    } catch (const Failure& f) {
        if (failure::isGoneAway(f)) throw;
        prompter_.ask(leftListNotSavedMessage(path));
    }
}

// The layout in state_ is used again without a new detection, so only its sheet has to be found.
bool Startup::reopenList() {
    if (!openOrTell(currentFile(), Then::programEnds)) return false;
    host_.setVisible(true);
    if (!host_.bindWorksheet(state_.layout.sheet)) {
        prompter_.ask(unknownColumnsMessage(currentFile(), settings_));
        return false;
    }
    host_.activate();
    return true;
}

QString Startup::currentFile() const {
    return paths_.workbook.isEmpty() ? paths_.userTemplate : paths_.workbook;
}

// Tries the remembered answer, then the headings alone, then the user. A remembered answer is
// checked against the sheet as it is now, so one that no longer fits falls through to the next
// attempt.
std::optional<SheetLayout> Startup::listLayout(const QString& workbook) {
    if (const auto kept = rememberedLayout(workbook)) {
        const LayoutDetection d = detectLayout(host_, kept->sheet, kept->choices, kept->headingRow);
        if (d.layout) return d.layout;
    }
    const LayoutDetection found = detectLayout(host_);
    if (found.layout) return found.layout;
    if (found.sheet.empty() || !view_.askColumns) return std::nullopt;
    const std::optional<LayoutAnswer> answer = view_.askColumns(found);
    if (!answer) return std::nullopt;
    const LayoutDetection chosen =
        detectLayout(host_, answer->sheet, answer->choices, answer->headingRow);
    if (!chosen.layout) return std::nullopt;
    // Stored only after the answer has given a layout, so an unusable one is not tried again at
    // the next opening.
    rememberLayout(workbook, *answer);
    return chosen.layout;
}

StartupOutcome Startup::run() {
    if (paths_.workbook.isEmpty() && !QFileInfo(pristineTemplate(paths_.programDirectory)).isFile())
        return end(missingTemplateMessage(paths_.programDirectory, settings_));

    state_.dataDirectory = paths_.dataDirectory;
    provisionBook({
        .dataDirectory = state_.dataDirectory,
        .shippedBookDirectory = paths_.shippedBookDirectory,
        .downloadServer = settings_.downloadUrl,
        .fetch = fetch_,
        .view = view_.provisioning,
    });
    if (view_.provisioning.setCaption) view_.provisioning.setCaption(state_.caption());

    // A list given that cannot be opened is named once; the program goes on with the user's
    // template, and ends only when that cannot be opened either.
    if (!paths_.workbook.isEmpty() && !openOrTell(paths_.workbook, Then::templateList))
        paths_.workbook.clear();
    if (!host_.hasActiveWorkbook() && !openOrTell(workbookToOpen(), Then::programEnds)) {
        // Quits directly and not through end(), because openOrTell has already shown the message.
        host_.quit();
        return {StartupOutcome::Kind::programEnds};
    }
    host_.setVisible(true);
    if (!host_.hasActiveWorkbook()) return end(templateInUseMessage(settings_, false));
    if (host_.activeWorkbookReadOnly()) return end(templateInUseMessage(settings_, true));
    if (view_.setTopmost) view_.setTopmost(true);
    if (paths_.workbook.isEmpty()) {
        if (!host_.bindWorksheet(sourceSheet)) return end(templateInUseMessage(settings_, false));
        state_.layout = SheetLayout::templateLayout();
    } else {
        const std::optional<SheetLayout> layout = listLayout(paths_.workbook);
        if (!layout) return end(unknownColumnsMessage(paths_.workbook, settings_));
        state_.layout = *layout;
        state_.layout.colourless = isCsvPath(paths_.workbook.toStdString());
    }
    host_.activate();
    if (view_.setTopmost) view_.setTopmost(true);
    started_ = true;
    return {StartupOutcome::Kind::ready};
}

}  // namespace mailora
