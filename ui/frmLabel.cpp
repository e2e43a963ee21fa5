/*
 * Lets the user choose a label format or a maker's product, margins, options and pages, then
 * prints the list's rows, previews them in the layout editor or prints an outline page.
 * Construction builds the widgets, then fills them from the format records and the registry.
 * showFormat copies the chosen entry's record into the boxes, and the three commands read the
 * boxes back. The formats live in an engine state shared with the layout editor, so preview writes
 * the record there first and reads the edited one back when the editor closes.
 */
#include "ui/frmLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "batch/findEndRow.h"
#include "labels/imageSurface.h"
#include "labels/keptProductMargins.h"
#include "labels/labelAddressCheck.h"
#include "labels/labelFonts.h"
#include "labels/labelFormat.h"
#include "labels/labelHonorifics.h"
#include "labels/labelLayoutModel.h"
#include "labels/labelNumbers.h"
#include "labels/labelOutlinePage.h"
#include "labels/labelPageRange.h"
#include "labels/labelPostcodeCheck.h"
#include "labels/labelPrintRun.h"
#include "labels/labelProducts.h"
#include "labels/labelSheetGeometry.h"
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
// What a type list entry stands for: the slot of a format, or the number of a product.
constexpr int slotRole = Qt::UserRole;
// Entries are told apart by both roles: a format has a slot of 0 or more and no number, a product
// has slot -1 and a number, and a maker's heading has slot -1 and no number.
constexpr int productRole = Qt::UserRole + 1;
const QString productValue = QStringLiteral("Product");
// 1 when the memo is printed (also when missing), 0 when the user leaves it out.
const QString memoValue = QStringLiteral("PrintMemo");

// Matches the whole number text. Entries that are no product pass an empty text here, and a number
// the table does not hold gives null.
const labels::LabelProduct* productByNumber(const QString& number) {
    for (const labels::LabelProduct& product : labels::labelProductTable())
        if (QString::fromUtf8(product.number) == number) return &product;
    return nullptr;
}

// The first two notes exclude each other: a product that cannot be printed gets no advice about
// margins. The note on other values is added to either, and with no notes the text is empty.
QString productToolTip(const labels::LabelProduct& product) {
    QStringList lines;
    if (!labels::printableProduct(product))
        lines << QStringLiteral("라벨의 배치가 알려져 있지 않아 인쇄할 수 없습니다.");
    else if (!labels::productMarginsStated(product))
        lines << QStringLiteral(
            "여백이 알려져 있지 않아 용지 가운데에 놓았습니다. 칸 테스트 인쇄로 여백을 "
            "확인하세요.");
    if (*product.otherValues)
        lines << QStringLiteral("다른 자료의 값: ") + QString::fromUtf8(product.otherValues);
    return lines.join(QLatin1Char('\n'));
}

// Hands the widget back with its own type, so that a member can be created, named and assigned in
// one expression.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The same "1" that showFormat compares with when it turns a record's field back into a check
// mark.
QString flag(const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

frmLabel::frmLabel(SheetHost& host, Prompter& prompter, QWidget* parent)
    : frmLabel(host, SheetLayout::templateLayout(), prompter, parent) {}

frmLabel::frmLabel(SheetHost& host, Prompter& prompter, labels::LabelEngineState& state,
                   LabelPrintDestination& destination, QWidget* parent)
    : frmLabel(host, SheetLayout::templateLayout(), prompter, state, destination, parent) {}

// Works on the process-wide engine state and a destination of its own. destination_ is bound to
// what ownDestination_ holds, so ownDestination_ has to be declared before it in the class:
// members are initialised in the order of declaration, not of this list.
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

// Takes the engine state and the destination from the caller and creates neither; both have to
// outlive the dialog.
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

// build() has to come first, because open() reads and fills the widgets it creates.
void frmLabel::initialise() {
    setObjectName(QStringLiteral("frmLabel"));
    setWindowTitle(QStringLiteral("주소 라벨 인쇄"));
    build();
    open();
}

frmLabel::~frmLabel() = default;

// exec() returns when the editor is closed. The editor works on the same state_, which is how
// preview() finds the edited format afterwards.
void frmLabel::openLayoutEditor() {
    frmPrintForm editor(state_, destination_, prompter_, this);
    editor.exec();
}

// The columns create their widgets without a parent; they get one when their layouts are joined to
// the window's. groupChoices() needs the radio buttons of the first two columns, so it runs after
// them.
void frmLabel::build() {
    QLayout* left = typeAndPaperColumn();
    QLayout* middle = printOptionColumn();
    QLayout* buttons = commandColumn();
    groupChoices();
    auto* window = new QHBoxLayout(this);
    window->addLayout(left);
    window->addLayout(middle);
    window->addLayout(buttons);
}

QLayout* frmLabel::typeAndPaperColumn() {
    auto* column = new QVBoxLayout;
    column->addWidget(typeGroup());
    column->addWidget(paperGroup());
    column->addWidget(marginGroup());
    column->addStretch(1);
    return column;
}

QLayout* frmLabel::printOptionColumn() {
    auto* column = new QVBoxLayout;
    column->addLayout(honorificControls());
    column->addWidget(optionGroup());
    column->addWidget(rangeGroup());
    chkTestPrint_ = named(new QCheckBox(QStringLiteral("테스트 인쇄")), "chkTestPrint");
    column->addWidget(chkTestPrint_);
    column->addStretch(1);
    return column;
}

QLayout* frmLabel::commandColumn() {
    cmdPreview_ = named(new QPushButton(QStringLiteral("미리보기")), "cmdPreview");
    cmdPrint_ = named(new QPushButton(QStringLiteral("인쇄")), "cmdPrint");
    cmdClose_ = named(new QPushButton(QStringLiteral("취소")), "cmdClose");
    // Enter prints, also while 미리보기 or 취소 has the focus.
    cmdPreview_->setAutoDefault(false);
    cmdClose_->setAutoDefault(false);
    // The other buttons of the dialog have autoDefault switched off, so the focus on one of them
    // does not take the default away from this button.
    cmdPrint_->setDefault(true);
    auto* column = new QVBoxLayout;
    column->addWidget(cmdPreview_);
    column->addWidget(cmdPrint_);
    column->addWidget(cmdClose_);
    column->addStretch(1);
    return column;
}

QGroupBox* frmLabel::typeGroup() {
    cmbPaper_ = named(new QComboBox, "cmbPaper");
    // Editable, so a grid can also be typed. NoInsert keeps typed text out of the entries, whose
    // positions and data the rest of the class relies on.
    cmbPaper_->setEditable(true);
    cmbPaper_->setInsertPolicy(QComboBox::NoInsert);
    cmbPaper_->setMinimumContentsLength(30);
    cmbPaper_->setMaxVisibleItems(20);
    txtProductSearch_ = named(new QLineEdit, "txtProductSearch");
    txtProductSearch_->setPlaceholderText(QStringLiteral("제품 번호 검색 (예: 3108, V3230)"));
    txtProductSearch_->setClearButtonEnabled(true);
    lblProductSearch_ = named(new QLabel, "lblProductSearch");
    lblMarginCheck_ = named(new QLabel(QStringLiteral("여백 확인 필요")), "lblMarginCheck");
    lblMarginCheck_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    lblMarginCheck_->setToolTip(
        QStringLiteral("이 용지의 여백은 알려져 있지 않습니다. 칸 테스트 인쇄를 용지에 대어 보고 "
                       "여백을 맞추세요."));
    // Shown only for a product whose margins are not known.
    lblMarginCheck_->hide();
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(txtProductSearch_, 1);
    searchRow->addWidget(lblProductSearch_);
    auto* typeLayout = new QVBoxLayout;
    typeLayout->addWidget(cmbPaper_);
    typeLayout->addLayout(searchRow);
    typeLayout->addWidget(lblMarginCheck_);
    auto* group = new QGroupBox(QStringLiteral("라벨 타입"));
    group->setLayout(typeLayout);
    return group;
}

// Neither button is checked here; open() does that from the registry.
QGroupBox* frmLabel::paperGroup() {
    OptPaper_ = named(new QRadioButton(QStringLiteral("스티커 용지")), "OptPaper");
    Option1_ = named(new QRadioButton(QStringLiteral("일반 용지")), "Option1");
    auto* paperLayout = new QVBoxLayout;
    paperLayout->addWidget(OptPaper_);
    paperLayout->addWidget(Option1_);
    auto* group = new QGroupBox(QStringLiteral("인쇄 용지"));
    group->setLayout(paperLayout);
    return group;
}

// Both boxes hold plain text that is parsed where it is used, so a value that cannot be read is
// accepted while typing.
QGroupBox* frmLabel::marginGroup() {
    txtTopMargin_ = named(new QLineEdit, "txtTopMargin");
    txtLeftMargin_ = named(new QLineEdit, "txtLeftMargin");
    auto* marginLayout = new QGridLayout;
    marginLayout->addWidget(new QLabel(QStringLiteral("위쪽")), 0, 0);
    marginLayout->addWidget(txtTopMargin_, 0, 1);
    marginLayout->addWidget(new QLabel(QStringLiteral("mm")), 0, 2);
    marginLayout->addWidget(new QLabel(QStringLiteral("왼쪽")), 1, 0);
    marginLayout->addWidget(txtLeftMargin_, 1, 1);
    marginLayout->addWidget(new QLabel(QStringLiteral("mm")), 1, 2);
    cmdOutlinePrint_ = named(new QPushButton(QStringLiteral("칸 테스트 인쇄")), "cmdOutlinePrint");
    cmdOutlinePrint_->setAutoDefault(false);
    cmdOutlinePrint_->setToolTip(
        QStringLiteral("라벨마다 테두리와 번호를 한 장에 인쇄합니다. 라벨 용지에 대어 보고 "
                       "여백을 맞추세요."));
    marginLayout->addWidget(cmdOutlinePrint_, 2, 0, 1, 3);
    auto* group = new QGroupBox(QStringLiteral("용지 여백 (mm)"));
    group->setLayout(marginLayout);
    return group;
}

QLayout* frmLabel::honorificControls() {
    cmbHoching_ = named(new QComboBox, "cmbHoching");
    // A form of address that is not in the list may be typed; print and preview take the box's
    // text, not its index.
    cmbHoching_->setEditable(true);
    cmbHoching_->setInsertPolicy(QComboBox::NoInsert);
    chkNameSpace_ = named(new QCheckBox(QStringLiteral("성명 띄어쓰기")), "chkNameSpace");
    auto* hochingLayout = new QVBoxLayout;
    hochingLayout->addWidget(new QLabel(QStringLiteral("수취인에 대한 호칭")));
    hochingLayout->addWidget(cmbHoching_);
    hochingLayout->addWidget(chkNameSpace_);
    return hochingLayout;
}

QGroupBox* frmLabel::optionGroup() {
    // The starting value stands until showFormat puts the chosen record's spacing here.
    txtZipcodeSpace_ = named(new QLineEdit(QStringLiteral("1.5")), "txtZipcodeSpace");
    chkZipcodeDash_ =
        named(new QCheckBox(QStringLiteral("우편번호 '-' 기호 표시")), "chkZipcodeDash");
    chkMemo_ = named(new QCheckBox(QStringLiteral("메모 인쇄")), "chkMemo");
    chkMemo_->setToolTip(QStringLiteral("끄면 메모 열의 내용을 라벨에 인쇄하지 않습니다."));
    auto* optionLayout = new QGridLayout;
    optionLayout->addWidget(new QLabel(QStringLiteral("우편번호 간격")), 0, 0);
    optionLayout->addWidget(txtZipcodeSpace_, 0, 1);
    optionLayout->addWidget(chkZipcodeDash_, 1, 0, 1, 2);
    optionLayout->addWidget(chkMemo_, 2, 0, 1, 2);
    auto* group = new QGroupBox(QStringLiteral("인쇄 옵션"));
    group->setLayout(optionLayout);
    return group;
}

QGroupBox* frmLabel::rangeGroup() {
    Option3_ = named(new QRadioButton(QStringLiteral("전부")), "Option3");
    Option4_ = named(new QRadioButton(QStringLiteral("인쇄할 쪽")), "Option4");
    // The starting page is set before open() connects textChanged, so it does not switch the
    // choice to a page range.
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
    auto* group = new QGroupBox(QStringLiteral("인쇄 범위"));
    group->setLayout(rangeLayout);
    return group;
}

// Separate groups keep the two pairs independent: choosing a paper leaves the page choice alone.
// All pages is checked before its signal is connected; showFormat sees it and fills in the last
// page.
void frmLabel::groupChoices() {
    auto* paperButtons = new QButtonGroup(this);
    paperButtons->addButton(OptPaper_);
    paperButtons->addButton(Option1_);
    auto* rangeButtons = new QButtonGroup(this);
    rangeButtons->addButton(Option3_);
    rangeButtons->addButton(Option4_);
    Option3_->setChecked(true);
}

// The order matters: the list is filled and its first entry shown before the signals are
// connected, then the stored choices are applied so that they run through the connected handlers.
void frmLabel::open() {
    listRead_ = readLastRow();
    fillFormatList();
    cmbPaper_->setCurrentIndex(0);
    // Called directly, since the index signal is not connected yet.
    showFormat(0);
    connect(cmbPaper_, &QComboBox::currentIndexChanged, this, &frmLabel::showFormat);

    const int stored = labels::leadingValue(
        regReadValue(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("PaperType"))
            .toText());
    // Free slots get no entry, so a position in the list can differ from its slot. With slots 0, 1
    // and 3 in use, position 2 carries slot 3, and a stored 2 is turned down. A stored 0 needs
    // nothing, as entry 0 is already chosen.
    if (stored > 0 && stored < cmbPaper_->count() &&
        cmbPaper_->itemData(stored, slotRole).toInt() == stored)
        cmbPaper_->setCurrentIndex(stored);
    // A product printed last is chosen again.
    const QString product =
        regReadValue(RegRoot::currentUser, labels::labelRegistryKey, productValue).toText();
    // Looked up after the format, so a remembered product wins over it. An empty text means that
    // the last print used no product.
    const int productEntry = product.isEmpty() ? -1 : cmbPaper_->findData(product, productRole);
    if (productEntry >= 0) cmbPaper_->setCurrentIndex(productEntry);
    connect(txtProductSearch_, &QLineEdit::textChanged, this, &frmLabel::searchProducts);
    connect(cmdOutlinePrint_, &QPushButton::clicked, this, &frmLabel::outlinePrint);

    // toggled also fires for the button being switched off; acting on the one switched on lets
    // each handler set just its own kind.
    connect(OptPaper_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) paperKind = labels::stickerPaper;
    });
    connect(Option1_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) paperKind = labels::plainPaper;
    });
    paperKind =
        regReadValue(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("Paper"))
            .toText();
    // Any stored text other than the sticker kind, a missing one included, checks plain paper, and
    // the handler connected above then sets paperKind to match.
    if (paperKind == labels::stickerPaper) {
        OptPaper_->setChecked(true);
    } else {
        Option1_->setChecked(true);
    }
    chkMemo_->setChecked(
        regReadValue(RegRoot::currentUser, labels::labelRegistryKey, memoValue).toText() !=
        QLatin1String("0"));

    // The page boxes are connected after showFormat has filled them for the first time, so that
    // opening the dialog does not count as an edit.
    connect(Option3_, &QRadioButton::toggled, this, &frmLabel::allPagesChosen);
    connect(stPage_, &QLineEdit::textChanged, this, &frmLabel::firstPageEdited);
    connect(edPage_, &QLineEdit::textChanged, this, &frmLabel::lastPageEdited);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmLabel::print);
    connect(cmdPreview_, &QPushButton::clicked, this, &frmLabel::preview);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLabel::setListFile(const QString& workbook, const QString& templateFile) {
    destination_.setPdfFolder(labelPdfFolder(workbook, templateFile));
}

// The checks before printing, the print run and the preview all read through this, so the
// questions asked are about the same rows that are printed.
labels::LabelRowReader frmLabel::labelRows() {
    labels::LabelColumns columns = labelColumnsOf(layout_);
    // Column 0 stands for no column, which leaves the memo off the labels without touching the
    // layout.
    if (!chkMemo_->isChecked()) columns[labels::LabelField::Memo] = 0;
    return sheetLabelRows(host_, columns, layout_.headingRow, layout_.addressFallback);
}

// True means go on with printing: nothing is missing, the user accepted it, or the check could not
// be made. A refusal is what gives false.
bool frmLabel::printWithoutPostcodes(const labels::LabelPageRange& range) {
    // A list without a postcode column prints none; asking about every label tells nothing.
    if (layout_.postcode == noColumn) return true;
    // A product's grid comes from the table, a format's from the text in the list; the product of
    // the two numbers is the count of labels on a page.
    const labels::LabelProduct* product = chosenProduct();
    const auto [columns, rows] =
        product ? std::pair{product->columns, product->rows} : gridOfListText();
    labels::MissingPostcodes missing;
    try {
        BulkScope bulk(host_);
        missing = labels::labelsWithoutPostcode(labelRows(), range, columns * rows, lastRow_);
    } catch (const Failure&) {
        // The print run reads the same rows and reports what fails.
        return true;
    }
    return missing.count == 0 ||
           prompter_.ask(missingPostcodeQuestion(missing)) == MessageAnswer::ok;
}

// Works like the postcode check: it counts the labels whose address would be cut and asks once for
// all of them. A failure while measuring does not stop the print.
bool frmLabel::printWithCutAddresses(const labels::LabelPageRange& range) {
    const labels::LabelProduct* product = chosenProduct();
    const int slot = chosenSlot();
    const QString record = product     ? chosenProductRecord()
                           : slot >= 0 ? state_.formats.record(slot)
                                       : QString();
    // With neither a product nor a slot the record is empty and has too few fields. There is then
    // nothing to measure against, and printing goes on without the question.
    if (labels::splitLabelFormat(record).size() != labels::labelFormatFieldCount) return true;
    const auto [columns, rows] =
        product ? std::pair{product->columns, product->rows} : gridOfListText();
    labels::CutAddresses cut;
    try {
        const labels::LabelFormat format = labels::LabelFormat::parse(record);
        // Fonts measure alike on every painting surface; nothing is painted on this one.
        labels::ImageSurface measuring(72);
        BulkScope bulk(host_);
        cut = labels::labelsWithCutAddress(
            labelRows(), range, columns * rows, lastRow_, format.fields[labels::LabelField::Addr1],
            format.fields[labels::LabelField::Addr2], state_.lineGap, measuring);
    } catch (const Failure&) {
        // The print run reads the same rows and reports what fails.
        return true;
    }
    return cut.count == 0 || prompter_.ask(cutAddressQuestion(cut)) == MessageAnswer::ok;
}

// Shows the message itself, so callers simply return on false.
bool frmLabel::listStillOpen() {
    if (!host_.listClosed()) return true;
    prompter_.ask(labelListClosedMessage());
    return false;
}

// An empty name means that no file was saved, as with a real printer, and nothing is said.
void frmLabel::tellSavedFile(int pages) {
    const QString file = destination_.savedFile();
    if (!file.isEmpty()) prompter_.ask(pdfSavedMessage(file, pages));
}

// Sets lastRow_ in label rows, counted by the layout rather than as sheet rows. On failure it
// falls back to 1, so that the page total can still be worked out and the dialog stays usable.
bool frmLabel::readLastRow() {
    try {
        lastRow_ = labelRowOfSheetRow(findEndRow(host_, layout_), layout_);
        return true;
    } catch (const Failure& failure) {
        lastRow_ = 1;
        // One box per opening: the same failure comes back with every format shown. A closed
        // list's window is said as such, not by the office's failure.
        if (!sheetFailureShown_)
            prompter_.ask(host_.listClosed() ? labelListClosedMessage()
                                             : labelSheetUnreadMessage(failure, layout_.sheet));
        sheetFailureShown_ = true;
        return false;
    }
}

// For a text beginning "2×8" the part before the sign gives 2 columns and the part after it 8
// rows, so callers count 16 labels a page. Without the sign the rows are 0, and so is the count.
std::pair<int, int> frmLabel::gridOfListText() const {
    const QString text = cmbPaper_->currentText();
    const qsizetype times = text.indexOf(timesSign);
    if (times < 0) return {static_cast<int>(labels::leadingValue(text)), 0};
    return {static_cast<int>(labels::leadingValue(text.left(times))),
            static_cast<int>(labels::leadingValue(text.mid(times + 1)))};
}

void frmLabel::fillFormatList() {
    // Clearing and adding entries changes the current index, which would run showFormat on a
    // half-filled list. As no signal follows, the caller has to show a format afterwards.
    const QSignalBlocker blocker(cmbPaper_);
    cmbPaper_->clear();
    // The dialog works from this copy of the records; preview() refreshes the copy of a slot that
    // the editor has changed.
    for (int slot = 0; slot < labels::formatSlotCount; ++slot)
        dialogFormats[slot] = state_.formats.record(slot);
    for (int slot = 0; slot < labels::formatSlotCount; ++slot) {
        // A record without a comma is a free slot. It gets no entry, and its number is skipped in
        // the entries' data.
        if (dialogFormats[slot].contains(QLatin1Char(',')))
            cmbPaper_->addItem(labels::formatName(dialogFormats[slot]), slot);
    }
    auto* model = qobject_cast<QStandardItemModel*>(cmbPaper_->model());
    QString maker;
    for (const labels::LabelProduct& product : labels::labelProductTable()) {
        // A heading is added whenever the maker changes, so the table has to keep the products of
        // a maker together or the same heading would appear twice.
        if (QString::fromUtf8(product.maker) != maker) {
            maker = QString::fromUtf8(product.maker);
            cmbPaper_->addItem(QStringLiteral("── ") + maker + QStringLiteral(" ──"), -1);
            QStandardItem* heading = model->item(cmbPaper_->count() - 1);
            // The heading stays visible but cannot be picked from the list.
            heading->setFlags(heading->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        }
        const int entry = cmbPaper_->count();
        cmbPaper_->addItem(labels::productListText(product), -1);
        cmbPaper_->setItemData(entry, QString::fromUtf8(product.number), productRole);
        cmbPaper_->setItemData(entry, productToolTip(product), Qt::ToolTipRole);
        // A product that cannot be printed stays in the list, greyed out, so that the user can
        // still find it and read the reason in its tool tip.
        if (!labels::printableProduct(product)) {
            QStandardItem* item = model->item(entry);
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        }
    }
}

// Gives -1 for a product, a heading and no current entry alike, so callers ask for the product
// first.
int frmLabel::chosenSlot() const {
    const QVariant slot = cmbPaper_->itemData(cmbPaper_->currentIndex(), slotRole);
    return slot.isValid() ? slot.toInt() : -1;
}

const labels::LabelProduct* frmLabel::chosenProduct() const {
    const int index = cmbPaper_->currentIndex();
    // Typing into the box leaves the index where it was. When the text no longer equals the
    // entry's, the user means something else, and the product does not count as chosen.
    if (index < 0 || cmbPaper_->currentText() != cmbPaper_->itemText(index)) return nullptr;
    const labels::LabelProduct* product =
        productByNumber(cmbPaper_->itemData(index, productRole).toString());
    // Checked again, because setting the index from code, as open() does with the stored number,
    // can reach an entry that is disabled in the list.
    return product && labels::printableProduct(*product) ? product : nullptr;
}

QString frmLabel::chosenProductRecord() const {
    const labels::LabelProduct* product = chosenProduct();
    if (!product) return QString();
    // Edits the layout editor left in the product slot stay for this run of the program.
    QString record = state_.formats.productRecord();
    // The product slot holds one record for all products. If its name is not that of the chosen
    // product, it belongs to another one and a new record is made from the table and the kept
    // margins.
    if (labels::formatName(record) != labels::productFormatName(*product))
        record = labels::productRecordWithKeptMargins(*product);
    QStringList fields = labels::splitLabelFormat(record);
    // The boxes win over the record's margins. Indexing does not extend the list, so a product's
    // record must already have both fields.
    fields[recordField::topMargin] = labels::recordNumberText(txtTopMargin_->text());
    fields[recordField::leftMargin] = labels::recordNumberText(txtLeftMargin_->text());
    return labels::joinLabelFormat(fields);
}

// Copies the record of an entry into the boxes and overwrites what was typed there. It runs for
// each change of the index and is called directly when the index stays the same but its record has
// changed.
void frmLabel::showFormat(int index) {
    if (index < 0 || index >= cmbPaper_->count()) return;
    const labels::LabelProduct* product = chosenProduct();
    const int slot = cmbPaper_->itemData(index, slotRole).toInt();
    // Headings and products that cannot be printed carry slot -1; the boxes then keep what they
    // show.
    if (!product && (slot < 0 || slot >= labels::formatSlotCount)) return;
    // A product's slot is -1, so it is raised to 0 to index the array, and the record read here is
    // replaced just below.
    QString record = dialogFormats[std::max(0, slot)];
    if (product) {
        record = state_.formats.productRecord();
        if (labels::formatName(record) != labels::productFormatName(*product))
            record = labels::productRecordWithKeptMargins(*product);
    }
    const QStringList fields = labels::splitLabelFormat(record);
    const auto [columns, rows] =
        product ? std::pair{product->columns, product->rows} : gridOfListText();
    // Read again for each format, because rows may have been added to the list while the dialog is
    // open.
    readLastRow();
    pageTotal_ = labels::labelPageTotal(lastRow_, columns * rows);

    // value() gives an empty text for a field that is not there, so a short record leaves boxes
    // empty and unchecked instead of failing.
    txtTopMargin_->setText(fields.value(recordField::topMargin));
    txtLeftMargin_->setText(fields.value(recordField::leftMargin));
    chkZipcodeDash_->setChecked(fields.value(recordField::zipcodeDash) == QLatin1String("1"));
    txtZipcodeSpace_->setText(fields.value(recordField::zipcodeSpace));
    chkNameSpace_->setChecked(fields.value(recordField::nameSpace) == QLatin1String("1"));

    bool kept = false;
    try {
        // If the kept margins cannot be read, they count as not kept and the warning shows,
        // provided the product's own margins are not stated.
        kept = product && labels::keptProductMargins(*product).has_value();
    } catch (const Failure&) {
    }
    // Shown while the margins are neither stated for the product nor kept from an earlier print by
    // the user.
    lblMarginCheck_->setVisible(product && !labels::productMarginsStated(*product) && !kept);
    cmbPaper_->setToolTip(product ? productToolTip(*product) : QString());

    QString honorific = fields.value(recordField::honorific);
    if (honorific.isEmpty()) honorific = labels::noHonorific;
    // Filled anew each time, so nothing typed for the previous format remains. An honorific that
    // is not in the list goes into the edit text instead.
    cmbHoching_->clear();
    cmbHoching_->addItems(labels::labelHonorifics());
    const int entry = cmbHoching_->findText(honorific);
    if (entry >= 0) {
        cmbHoching_->setCurrentIndex(entry);
    } else {
        cmbHoching_->setEditText(honorific);
    }
    // While all pages are chosen, the last page follows the new total. pageTotal_ has to be set
    // before this, as the text change runs lastPageEdited, which compares with it.
    if (Option3_->isChecked()) edPage_->setText(QString::number(pageTotal_));
}

// Hides the rows of the drop-down that do not match, keeps the heading of each maker with a match,
// and chooses the first hit that can be printed. The entries themselves stay, so positions do not
// change.
void frmLabel::searchProducts(const QString& text) {
    auto* view = qobject_cast<QListView*>(cmbPaper_->view());
    const bool all = text.trimmed().isEmpty();
    const auto found = labels::searchLabelProducts(text);
    QStringList numbers;
    for (const labels::LabelProduct* product : found) numbers << QString::fromUtf8(product->number);
    int heading = -1;
    bool headingShown = false;
    for (int row = 0; row < cmbPaper_->count(); ++row) {
        const QString number = cmbPaper_->itemData(row, productRole).toString();
        const bool isHeading = number.isEmpty() && cmbPaper_->itemData(row, slotRole).toInt() < 0;
        // A heading can be judged once its products have been seen, so it is settled at the next
        // heading. If row 5 is a heading and just row 7 matches, headingShown turns true at 7, and
        // row 5 is shown when the heading at row 8 is reached.
        if (isHeading) {
            if (heading >= 0 && view) view->setRowHidden(heading, !headingShown);
            heading = row;
            headingShown = all;
            continue;
        }
        // Formats have no number, so they are hidden while a search text is present.
        const bool shown = all || (!number.isEmpty() && numbers.contains(number));
        headingShown = headingShown || (shown && !number.isEmpty());
        if (view) view->setRowHidden(row, !shown);
    }
    // No heading follows the last one, so it is settled after the loop.
    if (heading >= 0 && view) view->setRowHidden(heading, !headingShown);
    // Clearing the search brings the rows back and leaves the chosen entry as it is.
    if (all) {
        lblProductSearch_->clear();
        return;
    }
    lblProductSearch_->setText(found.empty() ? QStringLiteral("찾는 제품이 없습니다")
                                             : QStringLiteral("%1개").arg(found.size()));
    // Changing the index runs showFormat, so the boxes follow the search while the user types.
    // Hits that cannot be printed are passed over.
    for (const labels::LabelProduct* product : found) {
        if (!labels::printableProduct(*product)) continue;
        const int entry = cmbPaper_->findData(QString::fromUtf8(product->number), productRole);
        if (entry >= 0) cmbPaper_->setCurrentIndex(entry);
        break;
    }
}

// Stores the margins in the boxes for the chosen product, so that they come back when it is shown
// again. A format has nothing kept this way.
void frmLabel::keepTypedMargins() {
    const labels::LabelProduct* product = chosenProduct();
    if (!product) return;
    const auto top = labels::strictNumber(txtTopMargin_->text());
    const auto left = labels::strictNumber(txtLeftMargin_->text());
    // Nothing is stored unless both boxes hold a number of 0 or more; a single bad box leaves the
    // margins kept earlier in place.
    if (!top || !left || *top < 0 || *left < 0) return;
    try {
        const labels::LabelSheetGeometry known =
            labels::productGeometry(*product, labels::keptProductMargins(*product));
        // Margins that equal those already known are not stored. Printing with the proposed values
        // therefore does not pass for a check of them, and the warning stays.
        if (float(known.topMargin) == *top && float(known.leftMargin) == *left) return;
        labels::keepProductMargins(*product, {*top, *left});
        lblMarginCheck_->hide();
    } catch (const Failure&) {
        // The margins are a convenience for the next time; printing goes on without them.
    }
}

void frmLabel::rememberChoice() {
    const labels::LabelProduct* product = chosenProduct();
    try {
        // A print without a product writes an empty text, which overwrites the product of an
        // earlier print; otherwise open() would choose that one again.
        regWriteText(RegRoot::currentUser, labels::labelRegistryKey, productValue,
                     product ? QString::fromUtf8(product->number) : QString());
        regWriteValue(RegRoot::currentUser, labels::labelRegistryKey, memoValue, flag(chkMemo_));
    } catch (const Failure&) {
        // A note for the next opening; printing goes on without it.
    }
}

// Prints one page of label borders at the margins in the boxes, without reading the list's rows.
void frmLabel::outlinePrint() {
    const labels::LabelProduct* product = chosenProduct();
    const int slot = chosenSlot();
    if (!product && slot < 0) return;
    labels::LabelSheetGeometry sheet;
    QString title;
    try {
        QString record = product ? chosenProductRecord() : state_.formats.record(slot);
        if (!product) {
            QStringList fields = labels::splitLabelFormat(record);
            if (fields.size() != labels::labelFormatFieldCount) return;
            // The margins go into a local copy of the record. The stored format is not changed by
            // an outline print.
            fields[recordField::topMargin] = labels::recordNumberText(txtTopMargin_->text());
            fields[recordField::leftMargin] = labels::recordNumberText(txtLeftMargin_->text());
            record = labels::joinLabelFormat(fields);
        }
        // The geometry is worked out before the destination is opened, so a bad record is reported
        // without anything having to be closed.
        sheet = labels::geometryOfRecord(record);
        title = product ? labels::productTitle(*product) : labels::formatName(record);
    } catch (const Failure& failure) {
        prompter_.ask(labelPrintFailure(failure, 1));
        return;
    }
    keepTypedMargins();
    std::optional<Failure> failed;
    try {
        labels::PrintSurface* surface = destination_.open(this, prompter_);
        // No surface means that there is nothing to print on; the method ends without a message
        // and without close().
        if (!surface) return;
        labels::printLabelOutlinePage(*surface, sheet, title);
    } catch (const Failure& failure) {
        failed = failure;
    }
    // Closing can fail on its own, so it has its own try and also runs after a failed print. The
    // first failure is the one reported, as a later one may merely follow from it.
    try {
        destination_.close();
    } catch (const Failure& failure) {
        if (!failed) failed = failure;
    }
    if (failed) {
        prompter_.ask(labelPrintFailure(*failed, 1));
    } else {
        tellSavedFile(1);
    }
}

// Also called when the choice moves to a page range; the numbers just typed must then stay.
void frmLabel::allPagesChosen(bool checked) {
    if (!checked) return;
    stPage_->setText(QStringLiteral("1"));
    edPage_->setText(QString::number(pageTotal_));
}

// Editing a page number can choose the range by itself, so the user need not click the radio
// button first.
void frmLabel::firstPageEdited(const QString& text) {
    if (labels::firstPageChoosesRange(text)) Option4_->setChecked(true);
}

// The total is passed along so that a last page filled in by the dialog can be told from one typed
// by the user.
void frmLabel::lastPageEdited(const QString& text) {
    if (labels::lastPageChoosesRange(text, pageTotal_)) Option4_->setChecked(true);
}

// Settles everything that can be asked or refused before the destination is opened: the list, the
// page range, then the questions on postcodes and addresses. From there on, each way to fail ends
// in one message.
void frmLabel::print() {
    // Before anything is asked: the rows come from the list's window.
    if (!listStillOpen()) return;
    try {
        // The paper is appended to the list's text as one digit: "2×8" is stored as "2×80" for
        // plain paper and as "2×81" otherwise.
        regWriteValue(
            RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("Label"),
            cmbPaper_->currentText() +
                (paperKind == labels::plainPaper ? QStringLiteral("0") : QStringLiteral("1")));
    } catch (const Failure&) {
        // The value is a note of the last print; printing goes on without it.
    }
    rememberChoice();
    keepTypedMargins();
    const labels::LabelPageRange range =
        labels::labelPageRange(chkTestPrint_->isChecked(), stPage_->text(), edPage_->text());
    // An empty range ends the print here, but the choice and the margins have already been
    // remembered.
    if (range.empty()) return;
    if (!printWithoutPostcodes(range)) return;
    if (!printWithCutAddresses(range)) return;
    const bool product = chosenProduct() != nullptr;
    // Has to come before printOptions() is applied, since that names the product slot and the
    // engine then works from the record stored there.
    if (product) state_.formats.setProductRecord(chosenProductRecord());

    labels::PrintSurface* surface = nullptr;
    labels::LabelRunResult result;
    try {
        surface = destination_.open(this, prompter_);
        if (!surface) return;
        // A separate engine for the real surface. The member engine_ paints on the idle surface
        // and serves the preview, but both share state_.
        labels::qcPrinter engine(state_, *surface);
        labels::applyLabelPrintOptions(engine, printOptions());
        // A product prints at the margins in the boxes, which the user finds by test prints.
        if (product) {
            engine.TopMargin(txtTopMargin_->text());
            engine.LeftMargin(txtLeftMargin_->text());
        }
        // Comes after the options, so that the record checked is the one this print uses, and
        // before the first page, so that a font problem stops the run early.
        labels::checkLabelFonts(labels::LabelFormat::parse(labels::activeRecord(state_)));
        BulkScope bulk(host_);
        result = labels::printLabelPages(engine, labelRows(), range, pageTotal_);
    } catch (const Failure& failure) {
        // When the call throws, result has not been assigned, so the page is counted from the
        // start of the range.
        result.failedPage = range.first + result.pagesPrinted;
        result.problem = Problem::of(failure);
    }
    try {
        destination_.close();
    } catch (const Failure& failure) {
        // A failure on closing does not replace an earlier problem. On its own it is put at the
        // page after the last one printed: starting at page 3 with 2 pages printed gives 5.
        if (!result.problem) {
            result.failedPage = range.first + result.pagesPrinted;
            result.problem = Problem::of(failure);
        }
    }
    // A list closed during the run makes the reads fail, so the closed list is named as the cause
    // rather than the failure it led to.
    if (result.problem && host_.listClosed()) {
        prompter_.ask(labelListClosedMessage());
    } else if (result.problem) {
        // failedPage is read without a check, so whoever sets problem has to set failedPage too,
        // as both handlers above do.
        prompter_.ask(labelPrintFailure(result.problem->toFailure(), *result.failedPage));
    } else {
        tellSavedFile(result.pagesPrinted);
    }
}

labels::LabelPrintOptions frmLabel::printOptions() const {
    // A product is named by its slot. For a format the slot is -1, and the text of the list says
    // which one is meant.
    return {.paper = paperKind,
            .formatText = cmbPaper_->currentText(),
            .slot = chosenProduct() ? labels::productSlot : -1,
            .honorific = cmbHoching_->currentText(),
            .nameSpace = chkNameSpace_->isChecked(),
            .zipcodeDash = chkZipcodeDash_->isChecked(),
            .zipcodeSpace = static_cast<float>(labels::leadingValue(txtZipcodeSpace_->text()))};
}

// Stores the boxes' values in the chosen record, loads the first page into the idle engine and
// opens the layout editor on it. Afterwards the dialog takes over whatever format the editor left
// active.
void frmLabel::preview() {
    if (!listStillOpen()) return;
    const bool product = chosenProduct() != nullptr;
    const int slot = product ? labels::productSlot : chosenSlot();
    if (slot < 0) return;
    QStringList fields =
        labels::splitLabelFormat(product ? chosenProductRecord() : state_.formats.record(slot));
    if (fields.size() != labels::labelFormatFieldCount) return;
    // All the boxes go into the record, not just the margins as in outlinePrint, so that the
    // editor opens with what the dialog shows.
    fields[recordField::topMargin] = labels::recordNumberText(txtTopMargin_->text());
    fields[recordField::leftMargin] = labels::recordNumberText(txtLeftMargin_->text());
    fields[recordField::zipcodeDash] = flag(chkZipcodeDash_);
    fields[recordField::zipcodeSpace] = labels::recordNumberText(txtZipcodeSpace_->text());
    // Commas separate the fields of a record. One typed here would push the fields after it out of
    // place, so "A,B" is stored as "AB".
    fields[recordField::honorific] = cmbHoching_->currentText().remove(QLatin1Char(','));
    fields[recordField::nameSpace] = flag(chkNameSpace_);
    // Unlike the outline print, this changes the shared state, and the values remain there after
    // the editor is closed.
    if (product) {
        state_.formats.setProductRecord(labels::joinLabelFormat(fields));
    } else {
        state_.formats.setRecord(slot, labels::joinLabelFormat(fields));
    }

    // Applied before the page is loaded, because the grid passed to loadLabelPage is taken from
    // the state that this engine shares.
    labels::applyLabelPrintOptions(engine_, printOptions());
    try {
        BulkScope bulk(host_);
        labels::loadLabelPage(engine_, labelRows(), 1, state_.columns, state_.rows);
    } catch (const Failure& failure) {
        prompter_.ask(labelSheetFailure(failure, layout_.sheet));
        return;
    }
    engine_.PageCount(labels::labelPageHeader(1, pageTotal_));
    openLayoutEditor();

    // The editor can switch to another format, so the active slot is asked for again instead of
    // reusing the one that was previewed.
    const int active = engine_.ActiveLabelFormat();
    if (active == labels::productSlot) {
        // The index has not changed, so no signal comes; the direct call brings the edited product
        // record into the boxes.
        showFormat(cmbPaper_->currentIndex());
        return;
    }
    // The editor may have stored a product's format in a slot that was free until now.
    if (!dialogFormats[active].contains(QLatin1Char(',')) && state_.formats.inUse(active))
        fillFormatList();
    // showFormat reads formats from this copy, so it has to be refreshed before the format is
    // shown below.
    dialogFormats[active] = engine_.LabelFormat(active);
    if (active >= cmbPaper_->count()) return;
    // Setting the index it already has emits no signal, so showFormat is called directly; a
    // different index reaches it through the signal.
    if (cmbPaper_->currentIndex() == active) {
        showFormat(active);
    } else {
        cmbPaper_->setCurrentIndex(active);
    }
}

}  // namespace mailora::ui
