#pragma once
// The label print dialog: turns the rows of the source worksheet into address labels. The user
// picks the label sheet type, paper, margins, honorific and postcode and name options, then
// prints a range of pages or opens the layout editor on page 1 as a preview.

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "base/prompter.h"
#include "labels/labelEngineState.h"
#include "labels/labelPrintRun.h"
#include "labels/qcPrinter.h"
#include "labels/recordingSurface.h"
#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mailora::labels {
struct LabelProduct;
struct LabelSheetGeometry;
}  // namespace mailora::labels

namespace mailora::ui {

class LabelPrintDestination;

class frmLabel : public QDialog {
    Q_OBJECT

  public:
    // On the process's label state, printing on the default printer (or into a PDF file when
    // there is none). Show it with exec(). The host has the layout's sheet bound; without a
    // layout, the template's.
    frmLabel(SheetHost& host, Prompter& prompter, QWidget* parent = nullptr);
    frmLabel(SheetHost& host, const SheetLayout& layout, Prompter& prompter,
             QWidget* parent = nullptr);
    frmLabel(SheetHost& host, Prompter& prompter, labels::LabelEngineState& state,
             LabelPrintDestination& destination, QWidget* parent = nullptr);
    frmLabel(SheetHost& host, const SheetLayout& layout, Prompter& prompter,
             labels::LabelEngineState& state, LabelPrintDestination& destination,
             QWidget* parent = nullptr);
    ~frmLabel() override;

    int pageTotal() const { return pageTotal_; }
    // Whether the list's sheet was read as the dialog opened. When not, the user was told why and
    // the dialog is not to be shown: it would offer pages of nothing.
    bool listRead() const { return listRead_; }
    int lastRow() const { return lastRow_; }

    // The list's workbook file (empty when the list has none) and the template's: a PDF file
    // chooser opens in the workbook's folder, else the template's.
    void setListFile(const QString& workbook, const QString& templateFile);

  private:
    void initialise();
    void build();
    // The dialog's three columns: label type, paper and margins; the print options and range;
    // the commands.
    QLayout* typeAndPaperColumn();
    QLayout* printOptionColumn();
    QLayout* commandColumn();
    QGroupBox* typeGroup();
    QGroupBox* paperGroup();
    QGroupBox* marginGroup();
    QLayout* honorificControls();
    QGroupBox* optionGroup();
    QGroupBox* rangeGroup();
    // The paper and the range radio buttons as two choices; all pages are chosen.
    void groupChoices();
    void open();
    // The type list: the formats in use in slot order (an entry's position is its slot), then
    // the label sheet products under their makers' headings.
    void fillFormatList();
    void showFormat(int index);
    // The slot of the chosen entry (-1 for a product or a text typed into the list).
    int chosenSlot() const;
    // The product of the chosen entry, or none.
    const labels::LabelProduct* chosenProduct() const;
    // The chosen product's format with the margins in the boxes.
    QString chosenProductRecord() const;
    // Keeps the margins in the boxes for the chosen product when the user changed them.
    void keepTypedMargins();
    void searchProducts(const QString& text);
    void outlinePrint();
    void rememberChoice();
    void allPagesChosen(bool checked);
    void firstPageEdited(const QString& text);
    void lastPageEdited(const QString& text);
    void print();
    void preview();
    // The engine settings the dialog's controls give, for printing and for the preview.
    labels::LabelPrintOptions printOptions() const;
    // False when the sheet could not be read (the user is told once per opening).
    bool readLastRow();
    // The rows as labels, the memo left out when the user chose so.
    labels::LabelRowReader labelRows();
    // Asks before labels of the range go out without a postcode; false when the user cancels.
    bool printWithoutPostcodes(const labels::LabelPageRange& range);
    // Asks before labels of the range go out with their address cut; false when the user cancels.
    bool printWithCutAddresses(const labels::LabelPageRange& range);
    // Says so when the list's window was closed; false then.
    bool listStillOpen();
    // Says where the pages went when they were saved as a PDF file.
    void tellSavedFile(int pages);
    // Columns and rows from the type list's text: the numbers before and after "×".
    std::pair<int, int> gridOfListText() const;
    void openLayoutEditor();

    SheetHost& host_;
    const SheetLayout layout_;
    Prompter& prompter_;
    labels::LabelEngineState& state_;
    std::unique_ptr<LabelPrintDestination> ownDestination_;
    LabelPrintDestination& destination_;
    // The engine the dialog holds while open; print runs use engines on the chosen surface.
    labels::RecordingSurface idleSurface_;
    labels::qcPrinter engine_;

    std::array<QString, labels::formatSlotCount> dialogFormats;
    int pageTotal_ = 0;
    QString paperKind;
    int lastRow_ = 0;
    bool sheetFailureShown_ = false;
    bool listRead_ = true;

    QComboBox* cmbPaper_ = nullptr;
    QLineEdit* txtProductSearch_ = nullptr;
    QLabel* lblProductSearch_ = nullptr;
    QLabel* lblMarginCheck_ = nullptr;
    QPushButton* cmdOutlinePrint_ = nullptr;
    QRadioButton* OptPaper_ = nullptr;
    QRadioButton* Option1_ = nullptr;
    QLineEdit* txtTopMargin_ = nullptr;
    QLineEdit* txtLeftMargin_ = nullptr;
    QComboBox* cmbHoching_ = nullptr;
    QCheckBox* chkNameSpace_ = nullptr;
    QLineEdit* txtZipcodeSpace_ = nullptr;
    QCheckBox* chkZipcodeDash_ = nullptr;
    QCheckBox* chkMemo_ = nullptr;
    QRadioButton* Option3_ = nullptr;
    QRadioButton* Option4_ = nullptr;
    QLineEdit* stPage_ = nullptr;
    QLineEdit* edPage_ = nullptr;
    QCheckBox* chkTestPrint_ = nullptr;
    QPushButton* cmdPreview_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace mailora::ui
