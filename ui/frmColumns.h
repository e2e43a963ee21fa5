#pragma once
// Asks the user which column holds each role of a list whose headings did not tell: one combo box
// per role, prefilled with what the headings did tell, for the worksheet the headings were read
// from.

#include <QDialog>
#include <array>
#include <optional>

#include "batch/layoutDetection.h"

class QComboBox;
class QLabel;

namespace mailora::ui {

class frmColumns : public QDialog {
    Q_OBJECT

  public:
    explicit frmColumns(const LayoutDetection& detection, QWidget* parent = nullptr);

    // Every role's column as chosen now, noColumn for none; the status only when one is chosen
    // (else the run adds one).
    std::vector<ColumnChoice> choices() const;
    // The layout the choices give, once the dialog was accepted.
    const std::optional<SheetLayout>& layout() const { return layout_; }

    // The combo box of a role.
    QComboBox* combo(LayoutRole role) const;

  private:
    void accept() override;

    LayoutDetection detection_;
    std::array<QComboBox*, layoutRoles.size()> combos_{};
    QLabel* lblProblem_ = nullptr;
    std::optional<SheetLayout> layout_;
};

// The role's name as the template's heading reads: 성명, 직함, 우편번호 …
QString roleHeading(LayoutRole role);
// Why the list's columns could not be told, in a line: "주소 제목이 둘입니다: C, D", or a required
// heading missing; empty when neither.
QString columnsReason(const LayoutDetection& detection);

}  // namespace mailora::ui
