#pragma once
// The label layout editor: the first page of a label run at its real size (zoomed to the
// window), the active format's first label as a light-yellow box whose six field boxes are
// moved, resized, re-fonted and re-aligned with the mouse, the other labels drawn from the same
// record, the page options in a toolbar, a test print and the storing of the format.

#include <QDialog>

#include "base/prompter.h"
#include "labels/labelEditHistory.h"
#include "labels/labelEngineState.h"
#include "labels/labelLayoutModel.h"
#include "labels/printSurface.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QScrollBar;

namespace mailora::ui {

class LabelPageView;
class LabelPrintDestination;

class frmPrintForm : public QDialog {
    Q_OBJECT

  public:
    frmPrintForm(labels::LabelEngineState& state, LabelPrintDestination& destination,
                 Prompter& prompter, QWidget* parent = nullptr);
    ~frmPrintForm() override;

    const labels::LabelLayoutModel& layout() const { return layout_; }
    LabelPageView* page() const { return page_; }
    QMenu* popupMenu() const { return mnuPopup_; }
    // Draws the preview of the other labels on a surface, as it is drawn on the page.
    void drawPreview(labels::PrintSurface& surface);
    // Edits since the window opened that are not undone (and not stored).
    bool changed() const { return history_.changed(); }

    // The close box and Esc: with changes, asks whether to store them first.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QWidget* buildToolbar();
    void buildPopupMenu();
    void fillLists();

    void loadFormatIntoEditor();
    void saveEditorToFormat();
    // The record the window shows, as saveEditorToFormat stores it.
    QString editorRecord() const;
    labels::LabelEditState editState() const;
    // Ends an edit: keeps the state before it as an undo step when it changed anything.
    void noteEdit();
    void undo();
    void showUndo();
    void renderPreview();
    void showFieldTexts();
    void fitPageToWindow();
    void placePage();
    // Places the window at the top of the screen as high as it allows, its frame counted.
    void placeOnScreen();
    void placeOnceFramed();

    void choosePaper(int index);
    void takeHoching();
    void marginsEdited();
    void zipcodeSpaceEdited();
    void dashToggled(bool checked);
    void nameSpaceToggled(bool checked);
    void showPopup(int field, const QPoint& globalPosition);
    void chooseFont();
    void align(int alignment);
    void testPrint();
    void storeAndClose();
    // The slot "설정등록" stores the active format in, or -1 when every slot is taken.
    int storingSlot() const;

    labels::LabelEngineState& state_;
    LabelPrintDestination& destination_;
    Prompter& prompter_;
    labels::LabelLayoutModel layout_;
    labels::LabelEditHistory history_;
    // The state the last edit, load or undo left: the state before the next edit.
    labels::LabelEditState shown_;
    int selectedField_ = 0;
    bool loading_ = false;
    bool framed_ = false;  // placed with the window manager's own frame

    QWidget* toolbar_ = nullptr;
    QComboBox* cmbHoching_ = nullptr;
    QCheckBox* chkNameSpace_ = nullptr;
    QComboBox* cmbPaper_ = nullptr;
    QLineEdit* txtTopMargin_ = nullptr;
    QLineEdit* txtLeftMargin_ = nullptr;
    QLineEdit* txtZipcodeSpace_ = nullptr;
    QCheckBox* chkZipcodeDash_ = nullptr;
    QPushButton* cmdUndo_ = nullptr;
    QAction* undoAction_ = nullptr;
    QPushButton* cmdPreview_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QWidget* viewport_ = nullptr;
    LabelPageView* page_ = nullptr;
    QLabel* footer_ = nullptr;
    QScrollBar* vsScroll_ = nullptr;
    QMenu* mnuPopup_ = nullptr;
    QMenu* mnuAlign_ = nullptr;
};

}  // namespace mailora::ui
