#include "ui/frmLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "batch/findEndRow.h"
#include "labels/labelFormat.h"
#include "labels/labelHonorifics.h"
#include "labels/labelLayoutModel.h"
#include "labels/labelNumbers.h"
#include "labels/labelPageRange.h"
#include "labels/labelPrintRun.h"
#include "labels/labelTexts.h"
#include "sheet/bulkScope.h"
#include "store/registry.h"
#include "ui/frmPrintForm.h"
#include "ui/labelMessages.h"
#include "ui/labelPrintDestination.h"
#include "ui/labelSheetRows.h"

namespace mailora::ui {
namespace {

namespace recordField = labels::recordField;

const QChar timesSign(0x00D7);

template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString flag(const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

frmLabel::frmLabel(SheetHost& host, Prompter& prompter, QWidget* parent)
    : frmLabel(host, SheetLayout::templateLayout(), prompter, parent) {}

frmLabel::frmLabel(SheetHost& host, Prompter& prompter, labels::LabelEngineState& state,
                   LabelPrintDestination& destination, QWidget* parent)
    : frmLabel(host, SheetLayout::templateLayout(), prompter, state, destination, parent) {}

frmLabel::frmLabel(SheetHost& host, const SheetLayout& layout, Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      host_(host),
      layout_(layout),
      prompter_(prompter),
      state_(labels::processLabelEngineState()),
      ownDestination_(std::make_unique<SystemLabelPrintDestination>()),
      destination_(*ownDestination_),
      idleSurface_(labels::editorPageWidth, labels::editorPageHeight),
      engine_(state_, idleSurface_) {
    initialise();
}

frmLabel::frmLabel(SheetHost& host, const SheetLayout& layout, Prompter& prompter,
                   labels::LabelEngineState& state, LabelPrintDestination& destination,
                   QWidget* parent)
    : QDialog(parent),
      host_(host),
      layout_(layout),
      prompter_(prompter),
      state_(state),
      destination_(destination),
      idleSurface_(labels::editorPageWidth, labels::editorPageHeight),
      engine_(state_, idleSurface_) {
    initialise();
}

void frmLabel::initialise() {
    setObjectName(QStringLiteral("frmLabel"));
    setWindowTitle(QStringLiteral("주소 라벨 인쇄"));
    build();
    open();
}

frmLabel::~frmLabel() = default;

void frmLabel::openLayoutEditor() {
    frmPrintForm editor(state_, destination_, prompter_, this);
    editor.exec();
}

void frmLabel::build() {
    cmbPaper_ = named(new QComboBox, "cmbPaper");
    cmbPaper_->setEditable(true);
    cmbPaper_->setInsertPolicy(QComboBox::NoInsert);
    auto* typeLayout = new QVBoxLayout;
    typeLayout->addWidget(cmbPaper_);
    auto* typeGroup = new QGroupBox(QStringLiteral("라벨 타입"));
    typeGroup->setLayout(typeLayout);

    OptPaper_ = named(new QRadioButton(QStringLiteral("스티커 용지")), "OptPaper");
    Option1_ = named(new QRadioButton(QStringLiteral("일반 용지")), "Option1");
    auto* paperLayout = new QVBoxLayout;
    paperLayout->addWidget(OptPaper_);
    paperLayout->addWidget(Option1_);
    auto* paperGroup = new QGroupBox(QStringLiteral("인쇄 용지"));
    paperGroup->setLayout(paperLayout);

    txtTopMargin_ = named(new QLineEdit, "txtTopMargin");
    txtLeftMargin_ = named(new QLineEdit, "txtLeftMargin");
    auto* marginLayout = new QGridLayout;
    marginLayout->addWidget(new QLabel(QStringLiteral("위쪽")), 0, 0);
    marginLayout->addWidget(txtTopMargin_, 0, 1);
    marginLayout->addWidget(new QLabel(QStringLiteral("왼쪽")), 1, 0);
    marginLayout->addWidget(txtLeftMargin_, 1, 1);
    auto* marginGroup = new QGroupBox(QStringLiteral("용지 여백"));
    marginGroup->setLayout(marginLayout);

    cmbHoching_ = named(new QComboBox, "cmbHoching");
    cmbHoching_->setEditable(true);
    cmbHoching_->setInsertPolicy(QComboBox::NoInsert);
    chkNameSpace_ = named(new QCheckBox(QStringLiteral("성명 띄어쓰기")), "chkNameSpace");
    auto* hochingLayout = new QVBoxLayout;
    hochingLayout->addWidget(new QLabel(QStringLiteral("수취인에 대한 호칭")));
    hochingLayout->addWidget(cmbHoching_);
    hochingLayout->addWidget(chkNameSpace_);

    txtZipcodeSpace_ = named(new QLineEdit(QStringLiteral("1.5")), "txtZipcodeSpace");
    chkZipcodeDash_ =
        named(new QCheckBox(QStringLiteral("우편번호 '-' 기호 표시")), "chkZipcodeDash");
    auto* optionLayout = new QGridLayout;
    optionLayout->addWidget(new QLabel(QStringLiteral("우편번호 간격")), 0, 0);
    optionLayout->addWidget(txtZipcodeSpace_, 0, 1);
    optionLayout->addWidget(chkZipcodeDash_, 1, 0, 1, 2);
    auto* optionGroup = new QGroupBox(QStringLiteral("인쇄 옵션"));
    optionGroup->setLayout(optionLayout);

    Option3_ = named(new QRadioButton(QStringLiteral("전부")), "Option3");
    Option4_ = named(new QRadioButton(QStringLiteral("인쇄할 쪽")), "Option4");
    stPage_ = named(new QLineEdit(QStringLiteral("1")), "stPage");
    edPage_ = named(new QLineEdit, "edPage");
    stPage_->setMaximumWidth(50);
    edPage_->setMaximumWidth(50);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(stPage_);
    rangeRow->addWidget(new QLabel(QStringLiteral("부터")));
    rangeRow->addWidget(edPage_);
    rangeRow->addWidget(new QLabel(QStringLiteral("까지")));
    rangeRow->addStretch(1);
    auto* rangeLayout = new QVBoxLayout;
    rangeLayout->addWidget(Option3_);
    rangeLayout->addWidget(Option4_);
    rangeLayout->addLayout(rangeRow);
    auto* rangeGroup = new QGroupBox(QStringLiteral("인쇄 범위"));
    rangeGroup->setLayout(rangeLayout);
    auto* paperButtons = new QButtonGroup(this);
    paperButtons->addButton(OptPaper_);
    paperButtons->addButton(Option1_);
    auto* rangeButtons = new QButtonGroup(this);
    rangeButtons->addButton(Option3_);
    rangeButtons->addButton(Option4_);
    Option3_->setChecked(true);

    chkTestPrint_ = named(new QCheckBox(QStringLiteral("테스트 인쇄")), "chkTestPrint");
    cmdPreview_ = named(new QPushButton(QStringLiteral("미리보기")), "cmdPreview");
    cmdPrint_ = named(new QPushButton(QStringLiteral("인쇄")), "cmdPrint");
    cmdClose_ = named(new QPushButton(QStringLiteral("취소")), "cmdClose");
    cmdPreview_->setAutoDefault(false);
    cmdClose_->setAutoDefault(false);
    cmdPrint_->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(typeGroup);
    left->addWidget(paperGroup);
    left->addWidget(marginGroup);
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addLayout(hochingLayout);
    middle->addWidget(optionGroup);
    middle->addWidget(rangeGroup);
    middle->addWidget(chkTestPrint_);
    middle->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdPreview_);
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdClose_);
    buttons->addStretch(1);
    auto* window = new QHBoxLayout(this);
    window->addLayout(left);
    window->addLayout(middle);
    window->addLayout(buttons);
}

void frmLabel::open() {
    readLastRow();
    for (int slot = 0; slot < labels::formatSlotCount; ++slot)
        dialogFormats[slot] = state_.formats.record(slot);
    for (const QString& record : dialogFormats) {
        if (record.contains(QLatin1Char(','))) cmbPaper_->addItem(labels::formatName(record));
    }
    cmbPaper_->setCurrentIndex(0);
    showFormat(0);
    connect(cmbPaper_, &QComboBox::currentIndexChanged, this, &frmLabel::showFormat);

    const int stored = labels::leadingValue(
        regReadValue(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("PaperType"))
            .toText());
    if (stored > 0 && stored < cmbPaper_->count()) cmbPaper_->setCurrentIndex(stored);

    connect(OptPaper_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) paperKind = labels::stickerPaper;
    });
    connect(Option1_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) paperKind = labels::plainPaper;
    });
    paperKind =
        regReadValue(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("Paper"))
            .toText();
    if (paperKind == labels::stickerPaper) {
        OptPaper_->setChecked(true);
    } else {
        Option1_->setChecked(true);
    }

    connect(Option3_, &QRadioButton::toggled, this, &frmLabel::allPagesChosen);
    connect(stPage_, &QLineEdit::textChanged, this, &frmLabel::firstPageEdited);
    connect(edPage_, &QLineEdit::textChanged, this, &frmLabel::lastPageEdited);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmLabel::print);
    connect(cmdPreview_, &QPushButton::clicked, this, &frmLabel::preview);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLabel::readLastRow() {
    try {
        lastRow_ = findEndRow(host_, layout_.address);
    } catch (const Failure& failure) {
        lastRow_ = 1;
        // One box per opening: the same failure comes back with every format shown.
        if (!sheetFailureShown_) prompter_.ask(labelSheetFailure(failure, layout_.sheet));
        sheetFailureShown_ = true;
    }
}

std::pair<int, int> frmLabel::gridOfListText() const {
    const QString text = cmbPaper_->currentText();
    const qsizetype times = text.indexOf(timesSign);
    if (times < 0) return {static_cast<int>(labels::leadingValue(text)), 0};
    return {static_cast<int>(labels::leadingValue(text.left(times))),
            static_cast<int>(labels::leadingValue(text.mid(times + 1)))};
}

void frmLabel::showFormat(int index) {
    if (index < 0 || index >= labels::formatSlotCount) return;
    const QStringList fields = labels::splitLabelFormat(dialogFormats[index]);
    const auto [columns, rows] = gridOfListText();
    readLastRow();
    pageTotal_ = labels::labelPageTotal(lastRow_, columns * rows);

    txtTopMargin_->setText(fields.value(recordField::topMargin));
    txtLeftMargin_->setText(fields.value(recordField::leftMargin));
    chkZipcodeDash_->setChecked(fields.value(recordField::zipcodeDash) == QLatin1String("1"));
    txtZipcodeSpace_->setText(fields.value(recordField::zipcodeSpace));
    chkNameSpace_->setChecked(fields.value(recordField::nameSpace) == QLatin1String("1"));

    QString honorific = fields.value(recordField::honorific);
    if (honorific.isEmpty()) honorific = labels::noHonorific;
    cmbHoching_->clear();
    cmbHoching_->addItems(labels::labelHonorifics());
    const int entry = cmbHoching_->findText(honorific);
    if (entry >= 0) {
        cmbHoching_->setCurrentIndex(entry);
    } else {
        cmbHoching_->setEditText(honorific);
    }
    if (Option3_->isChecked()) edPage_->setText(QString::number(pageTotal_));
}

void frmLabel::allPagesChosen(bool checked) {
    if (!checked) return;
    stPage_->setText(QStringLiteral("1"));
    edPage_->setText(QString::number(pageTotal_));
}

void frmLabel::firstPageEdited(const QString& text) {
    if (labels::firstPageChoosesRange(text)) Option4_->setChecked(true);
}

void frmLabel::lastPageEdited(const QString& text) {
    if (labels::lastPageChoosesRange(text, pageTotal_)) Option4_->setChecked(true);
}

void frmLabel::print() {
    try {
        regWriteValue(
            RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("Label"),
            cmbPaper_->currentText() +
                (paperKind == labels::plainPaper ? QStringLiteral("0") : QStringLiteral("1")));
    } catch (const Failure&) {
        // The value is a note of the last print; printing goes on without it.
    }
    const labels::LabelPageRange range =
        labels::labelPageRange(chkTestPrint_->isChecked(), stPage_->text(), edPage_->text());
    if (range.empty()) return;

    labels::PrintSurface* surface = nullptr;
    labels::LabelRunResult result;
    try {
        surface = destination_.open(this, prompter_);
        if (!surface) return;
        labels::qcPrinter engine(state_, *surface);
        labels::applyLabelPrintOptions(engine, printOptions());
        BulkScope bulk(host_);
        result = labels::printLabelPages(engine, sheetLabelRows(host_, layout_), range, pageTotal_);
    } catch (const Failure& failure) {
        result.failedPage = range.first + result.pagesPrinted;
        result.failure = failure;
    }
    try {
        destination_.close();
    } catch (const Failure& failure) {
        if (!result.failure) {
            result.failedPage = range.first + result.pagesPrinted;
            result.failure = failure;
        }
    }
    if (result.failure) prompter_.ask(labelPrintFailure(*result.failure, *result.failedPage));
}

labels::LabelPrintOptions frmLabel::printOptions() const {
    return {.paper = paperKind,
            .formatText = cmbPaper_->currentText(),
            .honorific = cmbHoching_->currentText(),
            .nameSpace = chkNameSpace_->isChecked(),
            .zipcodeDash = chkZipcodeDash_->isChecked(),
            .zipcodeSpace = static_cast<float>(labels::leadingValue(txtZipcodeSpace_->text()))};
}

void frmLabel::preview() {
    const int slot = cmbPaper_->currentIndex();
    if (slot < 0) return;
    QStringList fields = labels::splitLabelFormat(state_.formats.record(slot));
    if (fields.size() != labels::labelFormatFieldCount) return;
    fields[recordField::topMargin] = labels::recordNumberText(txtTopMargin_->text());
    fields[recordField::leftMargin] = labels::recordNumberText(txtLeftMargin_->text());
    fields[recordField::zipcodeDash] = flag(chkZipcodeDash_);
    fields[recordField::zipcodeSpace] = labels::recordNumberText(txtZipcodeSpace_->text());
    fields[recordField::honorific] = cmbHoching_->currentText().remove(QLatin1Char(','));
    fields[recordField::nameSpace] = flag(chkNameSpace_);
    state_.formats.setRecord(slot, labels::joinLabelFormat(fields));

    labels::applyLabelPrintOptions(engine_, printOptions());
    try {
        BulkScope bulk(host_);
        labels::loadLabelPage(engine_, sheetLabelRows(host_, layout_), 1, state_.columns,
                              state_.rows);
    } catch (const Failure& failure) {
        prompter_.ask(labelSheetFailure(failure, layout_.sheet));
        return;
    }
    engine_.PageCount(labels::labelPageHeader(1, pageTotal_));
    openLayoutEditor();

    const int active = engine_.ActiveLabelFormat();
    dialogFormats[active] = engine_.LabelFormat(active);
    if (active >= cmbPaper_->count()) return;
    if (cmbPaper_->currentIndex() == active) {
        showFormat(active);
    } else {
        cmbPaper_->setCurrentIndex(active);
    }
}

}  // namespace mailora::ui
