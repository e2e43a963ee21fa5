/*
 * Builds the label layout editor and carries each edit through it. A format's record is read into
 * the toolbar boxes, the engine state and the layout model; edits change those, and the record is
 * composed from them again. The preview is then redrawn and the state before the edit goes to the
 * undo history. The engine state is shared with the caller, so changes show there before anything
 * is stored; the registry is written only when the format is registered. While the program itself
 * fills the boxes, a loading flag keeps the slots from taking that for user edits.
 */
#include "ui/frmPrintForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "labels/imageSurface.h"
#include "labels/initialiseLabelFormats.h"
#include "labels/labelFonts.h"
#include "labels/labelFormat.h"
#include "labels/labelHonorifics.h"
#include "labels/labelNumbers.h"
#include "labels/labelPreview.h"
#include "labels/labelTexts.h"
#include "labels/qcPrinter.h"
#include "store/registry.h"
#include "ui/labelEditorPlacement.h"
#include "ui/labelMessages.h"
#include "ui/labelPageView.h"
#include "ui/labelPrintDestination.h"

namespace mailora::ui {
namespace {

using labels::LabelField;
namespace recordField = labels::recordField;

// Zooms the page can take: twips per pixel that divide an inch, so the preview's resolution is a
// whole number of dots per inch. 15 is the page's real size on a 96 dpi screen.
constexpr int zoomSteps[] = {10, 12, 15, 16, 18, 20, 24, 30, 36, 40, 45, 48, 60, 72, 80, 90};
// The scroll bar counts hundredths of the page's travel, not pixels, so its range stays the same
// at every zoom. placePage divides by this maximum, so it must not become 0.
constexpr int scrollMaximum = 100;
// The gap below the page when it is scrolled to its end, and above the footer, in twips.
constexpr double pageEndAllowance = 500;
constexpr double footerGap = 120;
// In pixels, unlike the two distances above, so it does not shrink with the zoom.
constexpr int pageMargin = 8;
// The window's width when the screen has room: the page at its real size and the toolbar.
constexpr int editorWidth = 900;

// The editor names the label work and the product it belongs to.
const QString caption = QStringLiteral("라벨 편집기 — Mailora " MAILORA_VERSION);

// The box has no parent here; the toolbar row it is added to gives it one.
QGroupBox* group(const QString& title, QLayout* layout) {
    auto* box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

QLabel* named(QLabel* label) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

// Order matters here: the formats must exist before the lists read them, and the page, the footer
// and the menu before a format is loaded. The undo baseline is taken last, when the boxes, the
// state and the layout agree, so the first edit has a true state to return to.
frmPrintForm::frmPrintForm(labels::LabelEngineState& state, LabelPrintDestination& destination,
                           Prompter& prompter, QWidget* parent)
    : QDialog(parent), state_(state), destination_(destination), prompter_(prompter) {
    setObjectName(QStringLiteral("frmPrintForm"));
    setWindowTitle(caption);
    labels::initialiseLabelFormats(state_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    toolbar_ = buildToolbar();
    layout->addWidget(toolbar_);
    auto* body = new QHBoxLayout;
    viewport_ = new QWidget;
    viewport_->setObjectName(QStringLiteral("pageArea"));
    viewport_->setAutoFillBackground(true);
    QPalette palette = viewport_->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    viewport_->setPalette(palette);
    viewport_->setMinimumSize(200, 200);
    // The page and the footer are children of the grey area without a layout; placePage moves them
    // by hand, which is what lets the page slide out of view at the top.
    page_ = new LabelPageView(layout_, viewport_);
    footer_ = new QLabel(
        QStringLiteral("노란 라벨의 글상자를 끌어 옮기고, 오른쪽 아래 손잡이로 크기를 바꿉니다. "
                       "글상자에서 오른쪽 단추를 누르면 글꼴과 맞춤을 고릅니다. "
                       "Ctrl+Z는 마지막 편집을 되돌립니다."),
        viewport_);
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->setStyleSheet(QStringLiteral("color: white;"));
    vsScroll_ = new QScrollBar(Qt::Vertical);
    vsScroll_->setObjectName(QStringLiteral("vsScroll"));
    vsScroll_->setRange(0, scrollMaximum);
    vsScroll_->setSingleStep(5);
    vsScroll_->setPageStep(20);
    body->addWidget(viewport_, 1);
    body->addWidget(vsScroll_);
    layout->addLayout(body, 1);
    buildPopupMenu();

    connect(vsScroll_, &QScrollBar::valueChanged, this, [this] { placePage(); });
    // The page has already changed the layout when this arrives: the record is stored, the other
    // labels are drawn again, and only then is the finished state compared with the one before it.
    connect(page_, &LabelPageView::editFinished, this, [this] {
        saveEditorToFormat();
        renderPreview();
        noteEdit();
    });
    connect(page_, &LabelPageView::popupRequested, this, &frmPrintForm::showPopup);

    // fillLists selects the entry whose slot loadFormatIntoEditor reads, so the two cannot change
    // places.
    fillLists();
    loadFormatIntoEditor();
    shown_ = editState();
    showUndo();
    resize(editorWidth, 700);
}

// The child widgets are destroyed by the base class, after this class's own members are gone. A
// box losing the focus at that point would call a slot that works on destroyed members, so the
// connections are cut first.
frmPrintForm::~frmPrintForm() {
    // Boxes that lose the focus while the window is taken down must not edit it any more.
    for (QObject* sender : std::initializer_list<QObject*>{
             txtTopMargin_, txtLeftMargin_, txtZipcodeSpace_, cmbHoching_->lineEdit(), cmbPaper_})
        sender->disconnect(this);
}

// Returns the bar without a parent; the constructor's layout adopts it. The signals are connected
// at the end, after the boxes have their first texts, so those raise nothing. The lists are filled
// later, with the connections in place, and rely on loading_ instead.
QWidget* frmPrintForm::buildToolbar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    cmbHoching_ = new QComboBox;
    cmbHoching_->setObjectName(QStringLiteral("cmbHoching"));
    cmbHoching_->setEditable(true);
    // A typed honorific is used as it stands but not added to the list.
    cmbHoching_->setInsertPolicy(QComboBox::NoInsert);
    cmbHoching_->setMinimumContentsLength(7);
    chkNameSpace_ = new QCheckBox;
    chkNameSpace_->setObjectName(QStringLiteral("chkNameSpace"));
    auto* nameSpaceText = new QLabel(QStringLiteral("성명<br>띄어쓰기"));
    nameSpaceText->setBuddy(chkNameSpace_);
    auto* hoching = new QHBoxLayout;
    hoching->addWidget(cmbHoching_);
    hoching->addWidget(chkNameSpace_);
    hoching->addWidget(nameSpaceText);
    row->addWidget(group(QStringLiteral("호칭 (입력가능)"), hoching));

    cmbPaper_ = new QComboBox;
    cmbPaper_->setObjectName(QStringLiteral("cmbPaper"));
    auto* paper = new QHBoxLayout;
    paper->addWidget(cmbPaper_);
    row->addWidget(group(QStringLiteral("라벨지 선택"), paper));

    txtTopMargin_ = new QLineEdit(QStringLiteral("0"));
    txtTopMargin_->setObjectName(QStringLiteral("txtTopMargin"));
    txtLeftMargin_ = new QLineEdit(QStringLiteral("0"));
    txtLeftMargin_->setObjectName(QStringLiteral("txtLeftMargin"));
    auto* margins = new QHBoxLayout;
    for (auto [label, edit] : {std::pair{QStringLiteral("위쪽"), txtTopMargin_},
                               std::pair{QStringLiteral("왼쪽"), txtLeftMargin_}}) {
        edit->setMaximumWidth(48);
        margins->addWidget(named(new QLabel(label)));
        margins->addWidget(edit);
        margins->addWidget(new QLabel(QStringLiteral("mm")));
    }
    row->addWidget(group(QStringLiteral("용지 여백 (mm)"), margins));

    txtZipcodeSpace_ = new QLineEdit(QStringLiteral("2"));
    txtZipcodeSpace_->setObjectName(QStringLiteral("txtZipcodeSpace"));
    txtZipcodeSpace_->setMaximumWidth(48);
    chkZipcodeDash_ = new QCheckBox(QStringLiteral("'-'표시"));
    chkZipcodeDash_->setObjectName(QStringLiteral("chkZipcodeDash"));
    auto* zipcode = new QHBoxLayout;
    zipcode->addWidget(named(new QLabel(QStringLiteral("자간"))));
    zipcode->addWidget(txtZipcodeSpace_);
    zipcode->addWidget(chkZipcodeDash_);
    row->addWidget(group(QStringLiteral("우편번호"), zipcode));

    cmdUndo_ = new QPushButton(QStringLiteral("되돌리기"));
    cmdUndo_->setObjectName(QStringLiteral("cmdUndo"));
    cmdUndo_->setToolTip(QStringLiteral("마지막 편집을 되돌립니다 (Ctrl+Z)"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a margin box
    // would then press one of them. With this off on all three buttons, Enter only finishes the
    // edit.
    cmdUndo_->setAutoDefault(false);
    undoAction_ = new QAction(QStringLiteral("되돌리기"), this);
    undoAction_->setObjectName(QStringLiteral("actUndo"));
    undoAction_->setShortcut(QKeySequence::Undo);
    // Added to the window so that the shortcut works without a menu. A text box that has the focus
    // claims Ctrl+Z for its own text first.
    addAction(undoAction_);
    cmdPreview_ = new QPushButton(QStringLiteral("시험인쇄"));
    cmdPreview_->setObjectName(QStringLiteral("cmdPreview"));
    cmdClose_ = new QPushButton(QStringLiteral("설정등록"));
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setAutoDefault(false);
    cmdPreview_->setAutoDefault(false);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdPreview_, 0, 0);
    buttons->addWidget(cmdClose_, 1, 0);
    buttons->addWidget(cmdUndo_, 0, 1);
    row->addLayout(buttons);
    row->addStretch(1);

    // This signal also comes when the program changes the selection, hence the loading_ test in
    // choosePaper.
    connect(cmbPaper_, &QComboBox::currentIndexChanged, this, &frmPrintForm::choosePaper);
    // Picking an entry and leaving the box can both report the same honorific; takeHoching ignores
    // the second because the text then equals the one in use.
    connect(cmbHoching_, &QComboBox::activated, this, [this] { takeHoching(); });
    connect(cmbHoching_->lineEdit(), &QLineEdit::editingFinished, this, &frmPrintForm::takeHoching);
    connect(chkZipcodeDash_, &QCheckBox::toggled, this, &frmPrintForm::dashToggled);
    connect(chkNameSpace_, &QCheckBox::toggled, this, &frmPrintForm::nameSpaceToggled);
    connect(txtTopMargin_, &QLineEdit::editingFinished, this, &frmPrintForm::marginsEdited);
    connect(txtLeftMargin_, &QLineEdit::editingFinished, this, &frmPrintForm::marginsEdited);
    connect(txtZipcodeSpace_, &QLineEdit::editingFinished, this, &frmPrintForm::zipcodeSpaceEdited);
    connect(undoAction_, &QAction::triggered, this, &frmPrintForm::undo);
    // The button goes through the action, so the click and the shortcut share one path and one
    // enabled state.
    connect(cmdUndo_, &QPushButton::clicked, undoAction_, &QAction::trigger);
    connect(cmdPreview_, &QPushButton::clicked, this, &frmPrintForm::testPrint);
    connect(cmdClose_, &QPushButton::clicked, this, &frmPrintForm::storeAndClose);
    return bar;
}

void frmPrintForm::buildPopupMenu() {
    mnuPopup_ = new QMenu(QStringLiteral("팝업메뉴"), this);
    mnuPopup_->setObjectName(QStringLiteral("mnuPopup"));
    QAction* font = mnuPopup_->addAction(QStringLiteral("글꼴"));
    font->setObjectName(QStringLiteral("mnuFont"));
    mnuAlign_ = mnuPopup_->addMenu(QStringLiteral("맞춤"));
    mnuAlign_->setObjectName(QStringLiteral("mnuAlign"));
    mnuAlign_->menuAction()->setObjectName(QStringLiteral("mnuAlignAction"));
    // The number is the alignment value stored in the field: right is 1 and centre is 2, so the
    // menu's order is not the numeric order.
    const std::pair<const char*, std::pair<QString, int>> entries[] = {
        {"mnuLeft", {QStringLiteral("왼쪽"), 0}},
        {"mnuCenter", {QStringLiteral("가운데"), 2}},
        {"mnuRight", {QStringLiteral("오른쪽"), 1}},
    };
    for (const auto& [name, entry] : entries) {
        QAction* action = mnuAlign_->addAction(entry.first);
        action->setObjectName(QString::fromLatin1(name));
        // A copy for the lambda, which runs long after the table has gone out of scope.
        const int alignment = entry.second;
        connect(action, &QAction::triggered, this, [this, alignment] { align(alignment); });
    }
    connect(font, &QAction::triggered, this, &frmPrintForm::chooseFont);
}

// Each entry carries its slot number as data, because unused slots are left out and an entry's
// position need not equal its slot. Code that needs the slot must read the data, not the index.
void frmPrintForm::fillLists() {
    loading_ = true;
    cmbPaper_->clear();
    for (int slot = 0; slot < labels::formatSlotCount; ++slot) {
        if (state_.formats.inUse(slot))
            cmbPaper_->addItem(labels::formatName(state_.formats.record(slot)), slot);
    }
    // A label sheet product the dialog chose is edited like any other format.
    if (state_.ActiveLabelFormat == labels::productSlot &&
        state_.formats.productRecord().contains(QLatin1Char(','))) {
        cmbPaper_->addItem(labels::formatName(state_.formats.productRecord()), labels::productSlot);
    }
    const int active = cmbPaper_->findData(int(state_.ActiveLabelFormat));
    // When the active slot has no entry, the last one is selected; with an empty list this is -1,
    // which means no selection.
    cmbPaper_->setCurrentIndex(active >= 0 ? active : cmbPaper_->count() - 1);
    if (state_.Hoching.isEmpty()) state_.Hoching = labels::noHonorific;
    cmbHoching_->clear();
    cmbHoching_->addItems(labels::labelHonorifics());
    cmbHoching_->setEditText(state_.Hoching);
    loading_ = false;
}

// Takes the record of the selected entry through the boxes into the engine state and the layout,
// then redraws the page. Whatever the boxes held and had not yet been saved is overwritten, so
// callers that want to keep the margin boxes' text save first.
void frmPrintForm::loadFormatIntoEditor() {
    loading_ = true;
    // With nothing selected the data converts to 0, so slot 0 is loaded.
    const int slot = std::max(0, cmbPaper_->currentData().toInt());
    const QString record = state_.formats.formatRecord(slot);
    const QStringList fields = labels::splitLabelFormat(record);
    // value() gives an empty text for a field beyond the end, so a short record does not run out
    // of range.
    txtTopMargin_->setText(fields.value(recordField::topMargin));
    txtLeftMargin_->setText(fields.value(recordField::leftMargin));
    state_.TopMargin = static_cast<float>(labels::leadingValue(txtTopMargin_->text()));
    state_.LeftMargin = static_cast<float>(labels::leadingValue(txtLeftMargin_->text()));
    // toggled is raised only when the tick really changes, so the state is also set directly
    // below. When it is raised, loading_ keeps it from drawing half-loaded values or adding an
    // undo step.
    chkZipcodeDash_->setChecked(fields.value(recordField::zipcodeDash) == QLatin1String("1"));
    txtZipcodeSpace_->setText(fields.value(recordField::zipcodeSpace));
    chkNameSpace_->setChecked(fields.value(recordField::nameSpace) == QLatin1String("1"));
    // The engine follows the boxes, so what is stored next is what they show.
    state_.ZipcodeDash = chkZipcodeDash_->isChecked() ? 1 : 0;
    state_.NameSpace = chkNameSpace_->isChecked() ? 1.0f : 0.0f;
    layout_.load(record, labels::leadingValue(txtTopMargin_->text()),
                 labels::leadingValue(txtLeftMargin_->text()));
    state_.rows = static_cast<qint16>(labels::formatRows(record));
    state_.columns = static_cast<qint16>(labels::formatColumns(record));
    loading_ = false;
    // The boxes are placed from the layout just loaded, before their texts and the preview are
    // drawn for it.
    page_->placeBoxes();
    showFieldTexts();
    renderPreview();
}

// Composes the record afresh from three sources: the field boxes from the layout, the name and
// margins from the toolbar, the rest from the engine state. The stored record is not consulted.
QString frmPrintForm::editorRecord() const {
    return layout_.record({
        .name = cmbPaper_->currentText(),
        .topMargin = txtTopMargin_->text(),
        .leftMargin = txtLeftMargin_->text(),
        .zipcodeDash = state_.ZipcodeDash == 1 ? 1 : 0,
        .zipcodeSpace = state_.ZipcodeSpace,
        .honorific = state_.Hoching,
        .nameSpace = state_.NameSpace == 1.0f ? 1 : 0,
    });
}

// Writes to the formats in memory only. The slot comes from the list's entry, and without a
// selection there is none to write to.
void frmPrintForm::saveEditorToFormat() {
    if (cmbPaper_->currentIndex() < 0) return;
    const int slot = cmbPaper_->currentData().toInt();
    if (slot == labels::productSlot) {
        state_.formats.setProductRecord(editorRecord());
    } else {
        state_.formats.setRecord(slot, editorRecord());
    }
}

// Holds all that undo puts back. The honorific and the postcode and name settings are listed
// beside the record because they also live in the engine state.
labels::LabelEditState frmPrintForm::editState() const {
    return {.slot = cmbPaper_->currentData().toInt(),
            .record = cmbPaper_->currentIndex() >= 0 ? editorRecord() : QString(),
            .honorific = state_.Hoching,
            .zipcodeDash = state_.ZipcodeDash,
            .zipcodeSpace = state_.ZipcodeSpace,
            .nameSpace = state_.NameSpace};
}

// Call it after the change has been applied: shown_ still holds the state before it, and then
// becomes the baseline for the next edit.
void frmPrintForm::noteEdit() {
    const labels::LabelEditState now = editState();
    history_.edited(shown_, now);
    shown_ = now;
    showUndo();
}

void frmPrintForm::showUndo() {
    cmdUndo_->setEnabled(history_.canUndo());
    undoAction_->setEnabled(history_.canUndo());
}

// The record goes back into its slot first, since loadFormatIntoEditor reads it from there. The
// baseline is then set directly rather than through noteEdit, which would record the undo as a new
// edit.
void frmPrintForm::undo() {
    if (!history_.canUndo()) return;
    const labels::LabelEditState before = history_.undo();
    if (before.slot == labels::productSlot) {
        state_.formats.setProductRecord(before.record);
    } else {
        state_.formats.setRecord(before.slot, before.record);
    }
    state_.Hoching = before.honorific;
    state_.ZipcodeDash = before.zipcodeDash;
    state_.ZipcodeSpace = before.zipcodeSpace;
    state_.NameSpace = before.nameSpace;
    // The step may belong to the format shown before the last change of the list.
    if (before.slot != state_.ActiveLabelFormat) labels::selectActiveSlot(state_, before.slot);
    // Selecting the entry would otherwise run choosePaper; the format is loaded once, below.
    loading_ = true;
    const int entry = cmbPaper_->findData(before.slot);
    if (entry >= 0) cmbPaper_->setCurrentIndex(entry);
    cmbHoching_->setEditText(state_.Hoching);
    loading_ = false;
    loadFormatIntoEditor();
    shown_ = editState();
    showUndo();
}

// Saving leaves the closing to storeAndClose, which keeps the window open when it cannot store.
// Any answer other than save or discard also returns to the editor.
void frmPrintForm::reject() {
    if (history_.changed()) {
        switch (prompter_.ask(unsavedLayoutQuestion())) {
            case MessageAnswer::save:
                storeAndClose();
                return;
            case MessageAnswer::discard:
                break;
            default:
                return;
        }
    }
    QDialog::reject();
}

void frmPrintForm::drawPreview(labels::PrintSurface& surface) {
    labels::renderPreview(surface, state_, layout_);
}

// An inch has 1440 twips, so 15 twips per pixel give a picture of 96 dots per inch and 48 give 30.
// The zoom steps all divide 1440, so this integer division loses nothing and the picture matches
// the page's scale.
void frmPrintForm::renderPreview() {
    const int dotsPerInch = 1440 / page_->twipsPerPixel();
    labels::ImageSurface picture(dotsPerInch, labels::editorPageWidth, labels::editorPageHeight);
    try {
        drawPreview(picture);
    } catch (const Failure&) {
        // A damaged record shows whatever could be drawn.
    }
    // If drawing failed before any page was begun, the page keeps the preview it had.
    if (!picture.pages().empty()) page_->setPreview(picture.pages().back());
}

void frmPrintForm::showFieldTexts() {
    page_->setFieldTexts(state_.labelCells[0]);
}

// The steps rise, and more twips per pixel mean a smaller page, so the first step that fits is the
// largest view. With 850 pixels of room, a page 12000 twips wide would need 1200 at step 10 and
// 1000 at step 12, and fit with 800 at step 15. If none fits, the last step is used.
void frmPrintForm::fitPageToWindow() {
    const double room = std::max(100, viewport_->width() - 2 * pageMargin);
    int zoom = zoomSteps[std::size(zoomSteps) - 1];
    for (const int step : zoomSteps) {
        if (labels::editorPageWidth / step <= room) {
            zoom = step;
            break;
        }
    }
    // The preview is drawn again only when its resolution changes or the page widget does not yet
    // have the size its zoom calls for.
    if (zoom != page_->twipsPerPixel() || page_->pageSize() != page_->size()) {
        page_->setTwipsPerPixel(zoom);
        renderPreview();
    }
    // Needed even at the same zoom, because the centring and the scroll travel depend on the
    // window's size.
    placePage();
}

// The travel is the part of the page that does not fit, plus the allowance and both margins. At
// zoom 15, a page 1120 pixels high in an area of 700 travels 420 + 33.3 + 16 = 469.3 pixels; at
// scroll value 50 its top is 8 - 235 = -227.
void frmPrintForm::placePage() {
    const int zoom = page_->twipsPerPixel();
    const int pageHeight = page_->height();
    const double travel =
        pageHeight - viewport_->height() + pageEndAllowance / zoom + 2 * pageMargin;
    const double top = -travel * vsScroll_->value() / vsScroll_->maximum();
    // A page that fits has a negative travel, which would push it down; the limit of 0 holds it at
    // the top margin.
    const int pageTop = pageMargin + static_cast<int>(std::lround(std::min(0.0, top)));
    // Centred, but never closer to the left edge than the margin when the area is narrower than
    // the page.
    const int left = std::max(pageMargin, (viewport_->width() - page_->width()) / 2);
    page_->move(left, pageTop);
    footer_->setGeometry(left, pageTop + pageHeight + static_cast<int>(footerGap / zoom),
                         page_->width(), footer_->sizeHint().height());
    vsScroll_->setEnabled(travel > 0);
}

// Before the window manager has framed the window its margins read as null. An assumed frame then
// stands in and framed_ stays false, so that placeOnceFramed repeats the placing later. The
// allowance of 500 twips is taken at 15 per pixel, which gives 33 pixels.
void frmPrintForm::placeOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    framed_ = !frame.isNull();
    if (!framed_) frame = assumedWindowFrame;
    // The window stands at the top of the screen, 500 twips short of its height.
    setGeometry(labelEditorGeometry(screen->availableGeometry(), frame,
                                    std::max(editorWidth, minimumSizeHint().width()),
                                    static_cast<int>(pageEndAllowance / 15)));
}

// Runs from move and activation events and places the window again at most until a real frame has
// been counted. placeOnScreen sets framed_ before it moves the window, so the move event that
// follows does not start another round.
void frmPrintForm::placeOnceFramed() {
    if (!framed_ && isVisible() && windowHandle() && !windowHandle()->frameMargins().isNull())
        placeOnScreen();
}

void frmPrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The page has the keys first: Ctrl+Z undoes the last edit.
    page_->setFocus(Qt::OtherFocusReason);
    // Placed before fitting, since the zoom is chosen from the width the window ends up with.
    placeOnScreen();
    fitPageToWindow();
}

void frmPrintForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitPageToWindow();
}

void frmPrintForm::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // The window manager has framed the window now: its frame is known and counted.
    placeOnceFramed();
}

// On activation the first label's texts are read from the engine state again, so the boxes show
// what it holds by then. The event still goes on to the dialog.
bool frmPrintForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        showFieldTexts();
        placeOnceFramed();
    }
    return QDialog::event(event);
}

// An index of -1 comes from a list without a selection. Choosing the format already active returns
// early, so nothing is reloaded.
void frmPrintForm::choosePaper(int index) {
    if (loading_ || index < 0) return;
    const int slot = cmbPaper_->itemData(index).toInt();
    if (slot == state_.ActiveLabelFormat) return;
    labels::selectActiveSlot(state_, slot);
    loadFormatIntoEditor();
    // Choosing another format edits nothing; the steps of the one before stay undoable.
    shown_ = editState();
}

void frmPrintForm::takeHoching() {
    if (loading_ || cmbHoching_->currentText() == state_.Hoching) return;
    state_.Hoching = cmbHoching_->currentText();
    loadFormatIntoEditor();
    noteEdit();
}

// The state follows the box even while a format loads; drawing and the undo step belong to the
// user's clicks only.
void frmPrintForm::dashToggled(bool checked) {
    state_.ZipcodeDash = checked ? 1 : 0;
    if (loading_) return;
    renderPreview();
    noteEdit();
}

void frmPrintForm::nameSpaceToggled(bool checked) {
    state_.NameSpace = checked ? 1.0f : 0.0f;
    if (loading_) return;
    renderPreview();
    noteEdit();
}

// Saving first puts the typed margins into the record; reloading then turns them into the numbers
// the engine state and the layout use. In the other order the old record would overwrite the typed
// text. Leaving a box without a change also comes here, and noteEdit sorts that out.
void frmPrintForm::marginsEdited() {
    if (loading_) return;
    saveEditorToFormat();
    loadFormatIntoEditor();
    noteEdit();
}

void frmPrintForm::zipcodeSpaceEdited() {
    if (loading_) return;
    state_.ZipcodeSpace = static_cast<float>(labels::leadingValue(txtZipcodeSpace_->text()));
    // Shows the number actually taken from the text. Setting it from code does not raise
    // editingFinished, so this does not call itself.
    txtZipcodeSpace_->setText(labels::shortestNumberText(state_.ZipcodeSpace));
    renderPreview();
    noteEdit();
}

// popup() returns at once, so the field is remembered for the menu entry chosen later. The
// postcode field offers no alignment.
void frmPrintForm::showPopup(int field, const QPoint& globalPosition) {
    selectedField_ = field;
    mnuAlign_->menuAction()->setEnabled(field != LabelField::Zipcode);
    mnuAlign_->setEnabled(field != LabelField::Zipcode);
    mnuPopup_->popup(globalPosition);
}

void frmPrintForm::chooseFont() {
    labels::FieldBox& box = layout_.field(selectedField_);
    // The dialog lists installed families and whole sizes: it starts from the family the face is
    // drawn with, and what the user leaves as the dialog showed it keeps the field's own value
    // (the face 굴림체, the size 14.25).
    QFont initial(labels::installedFamilyOf(box.fontName));
    initial.setPointSizeF(box.fontSize > 0 ? box.fontSize : 10);
    initial.setBold(box.bold);
    initial.setItalic(box.italic);
    initial.setUnderline(box.underline);
    initial.setStrikeOut(box.strikeout);
    QFontDialog dialog(initial, this);
    dialog.setObjectName(QStringLiteral("fontDialog"));
    dialog.setWindowTitle(QStringLiteral("글꼴"));
    dialog.setOption(QFontDialog::ScalableFonts);
    // Taken before the user can act, as the baseline for the comparisons below: the dialog may
    // show another family or size than it was given, and comparing with the field itself would
    // count that difference as a choice.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted) return;
    const QFont font = dialog.selectedFont();
    if (font.family() != shown.family()) box.fontName = font.family();
    if (font.pointSizeF() != shown.pointSizeF())
        box.fontSize = static_cast<float>(font.pointSizeF());
    if (font.bold() != shown.bold()) box.bold = font.bold();
    box.italic = font.italic();
    box.underline = font.underline();
    box.strikeout = font.strikeOut();
    page_->placeBoxes();
    saveEditorToFormat();
    renderPreview();
    noteEdit();
}

// The postcode test repeats the disabled menu entry, so the rule holds whichever way this is
// reached.
void frmPrintForm::align(int alignment) {
    if (selectedField_ == LabelField::Zipcode) return;
    layout_.field(selectedField_).alignment = alignment;
    page_->placeBoxes();
    saveEditorToFormat();
    renderPreview();
    noteEdit();
}

// The format is saved first so that the engine prints what the editor shows. No surface from the
// destination means no print and no message here. It must be closed before the saved file is asked
// for and announced.
void frmPrintForm::testPrint() {
    saveEditorToFormat();
    labels::PrintSurface* surface = nullptr;
    try {
        surface = destination_.open(this, prompter_);
        if (!surface) return;
        labels::qcPrinter engine(state_, *surface);
        engine.ExcutePrint();
        destination_.close();
        if (!destination_.savedFile().isEmpty())
            prompter_.ask(pdfSavedMessage(destination_.savedFile(), 1));
    } catch (const Failure& failure) {
        // Closing may fail as well; that second failure is dropped so that the user is told of the
        // first.
        try {
            destination_.close();
        } catch (const Failure&) {
        }
        prompter_.ask(labelPrintFailure(failure, 0));
    }
}

int frmPrintForm::storingSlot() const {
    const int active = state_.ActiveLabelFormat;
    if (active != labels::productSlot) return active;
    // A product's format is stored in the slot already named after it, else in the first free
    // one.
    const QString name = labels::formatName(state_.formats.productRecord());
    const QStringList names = state_.formats.namesInUse();
    const int named = static_cast<int>(names.indexOf(name));
    if (named >= 0) return named;
    // The count of names serves as the next free slot: with three in use and none matching, the
    // answer is 3.
    return names.size() < labels::formatSlotCount ? static_cast<int>(names.size()) : -1;
}

// A product's format is copied into its slot and that slot made active before the registry is
// written. If writing fails, the window stays open with the stored slot active, and values already
// written remain.
void frmPrintForm::storeAndClose() {
    saveEditorToFormat();
    const int slot = storingSlot();
    if (slot < 0) {
        Message m;
        m.icon = MessageIcon::exclamation;
        m.text =
            u"\r라벨 설정을 저장할 빈 자리가 없습니다.     \r\r저장된 라벨 형식은 10개까지입니다.";
        prompter_.ask(m);
        return;
    }
    if (state_.ActiveLabelFormat == labels::productSlot) {
        state_.formats.setRecord(slot, state_.formats.productRecord());
        labels::selectActiveSlot(state_, slot);
    }
    try {
        // The value's name is the slot number, and PaperType below points to it: slot 3 gives a
        // value "3" holding the record, and PaperType "3".
        regWriteValue(RegRoot::currentUser, labels::labelRegistryKey, QString::number(slot),
                      state_.formats.record(slot));
        regWriteValue(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("PaperType"),
                      QString::number(slot));
        regWriteValue(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("Paper"),
                      state_.Paper);
        // The stored format, not a product, is the choice the print dialog opens with.
        regWriteText(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("Product"),
                     QString());
    } catch (const Failure& failure) {
        Message m;
        m.icon = MessageIcon::exclamation;
        m.text = u"\r라벨 설정을 저장하지 못했습니다.     \r\r" +
                 QString::fromUtf8(failure.what()).toStdU16String();
        prompter_.ask(m);
        return;
    }
    // Closes without passing through reject, so the question about unsaved changes is not asked.
    accept();
}

}  // namespace mailora::ui
