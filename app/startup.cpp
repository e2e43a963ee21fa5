#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/appMessages.h"
#include "sheet/csvFormat.h"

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

StartupOutcome Startup::activate() {
    if (view_.provisioning.showProgress) view_.provisioning.showProgress(false);
    if (started_) return {StartupOutcome::Kind::alreadyReady};
    try {
        return run();
    } catch (const Failure& f) {
        if (failure::isGoneAway(f)) throw;
        prompter_.ask(
            failureReport(f, QStringLiteral("frmMain"), QStringLiteral(": Activate()"), settings_));
        return {StartupOutcome::Kind::failed};
    }
}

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
    const QString partial = copy + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(pristineTemplate(paths_.programDirectory), partial) ||
        !QFile::setPermissions(
            partial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther) ||
        !QFile::rename(partial, copy)) {
        QFile::remove(partial);
        throw Failure(failure::fileNotFound, "cannot copy the template to " + copy.toStdString());
    }
    return copy;
}

std::optional<SheetLayout> Startup::listLayout() {
    if (const auto kept = rememberedLayout(paths_.workbook)) {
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
    rememberLayout(paths_.workbook, *answer);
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

    host_.openWorkbook(workbookToOpen().toStdString());
    host_.setVisible(true);
    if (!host_.hasActiveWorkbook()) return end(templateInUseMessage(settings_, false));
    if (host_.activeWorkbookReadOnly()) return end(templateInUseMessage(settings_, true));
    if (view_.setTopmost) view_.setTopmost(true);
    if (paths_.workbook.isEmpty()) {
        if (!host_.bindWorksheet(sourceSheet)) return end(templateInUseMessage(settings_, false));
        state_.layout = SheetLayout::templateLayout();
    } else {
        const std::optional<SheetLayout> layout = listLayout();
        if (!layout) return end(unknownColumnsMessage(paths_.workbook, settings_));
        state_.layout = *layout;
        state_.layout.colourless = isCsvPath(paths_.workbook.toStdString());
    }
    host_.activate();
    if (view_.setTopmost) view_.setTopmost(true);
    state_.appReady = 1;
    started_ = true;
    return {StartupOutcome::Kind::ready};
}

}  // namespace mailora
