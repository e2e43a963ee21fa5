#include "ui/frmColumns.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "batch/layoutHeadings.h"

namespace mailora::ui {

namespace {

// Needs a key of at least one character, as index 3 is its first letter: a key "name" would give
// "cmbName".
QString roleObjectName(LayoutRole role) {
    const std::string_view key = roleKey(role);
    QString name = QStringLiteral("cmb") + QString::fromLatin1(key.data(), key.size());
    name[3] = name[3].toUpper();
    return name;
}

QString countWord(int n) {
    switch (n) {
        case 2:
            return QStringLiteral("둘");
        case 3:
            return QStringLiteral("셋");
        case 4:
            return QStringLiteral("넷");
        default:
            return QStringLiteral("%1개").arg(n);
    }
}

}  // namespace

QString columnsReason(const LayoutDetection& detection) {
    // A role that several headings name and that was not told apart.
    for (LayoutRole role : layoutRoles) {
        if (detection.found.column(role) != noColumn) continue;
        QStringList columns;
        for (const SheetHeading& h : detection.headings)
            if (roleOfHeading(h.text) == role) columns << QString(QLatin1Char(h.column));
        if (columns.size() >= 2)
            return roleHeading(role) + QStringLiteral(" 제목이 ") + countWord(columns.size()) +
                   QStringLiteral("입니다: ") + columns.join(QStringLiteral(", "));
    }
    for (LayoutRole role : layoutRoles)
        if (columnRole(role).required && detection.found.column(role) == noColumn)
            return roleHeading(role) + QStringLiteral(" 제목이 없습니다.");
    return {};
}

// Takes the first heading of the role, so the role's list must not be empty.
QString roleHeading(LayoutRole role) {
    return QString::fromStdU16String(Text(headingsOfRole(role).front()));
}

frmColumns::frmColumns(const LayoutDetection& detection, QWidget* parent)
    : QDialog(parent), detection_(detection) {
    setObjectName(QStringLiteral("frmColumns"));
    setWindowTitle(QStringLiteral("주소록의 열"));

    const QString headingRow = detection.headingRow == 1
                                   ? QStringLiteral("첫 행")
                                   : QStringLiteral("%1행").arg(detection.headingRow);
    auto* intro =
        new QLabel(QStringLiteral("워크시트 \"%1\"의 %2 제목으로는 주소록의 열을 알 수 없습니다.\n"
                                  "각 항목이 있는 열을 골라 주십시오.")
                       .arg(QString::fromStdU16String(detection.sheet), headingRow),
                   this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    auto* reason = new QLabel(columnsReason(detection), this);
    reason->setObjectName(QStringLiteral("lblReason"));
    reason->setTextFormat(Qt::PlainText);
    QFont bold = reason->font();
    bold.setBold(true);
    reason->setFont(bold);
    reason->setVisible(!reason->text().isEmpty());

    // The columns in use, and one more, each with its heading.
    int lastColumn = std::max(detection.usedColumns, 1);
    for (const SheetHeading& h : detection.headings)
        lastColumn = std::max(lastColumn, h.column - firstSheetColumn + 1);
    lastColumn = std::min(lastColumn + 1, maxSheetColumns);

    auto* form = new QFormLayout;
    for (size_t i = 0; i < layoutRoles.size(); ++i) {
        const LayoutRole role = layoutRoles[i];
        auto* box = new QComboBox(this);
        box->setObjectName(roleObjectName(role));
        box->addItem(columnRole(role).addedWhenMissing ? QStringLiteral("(없음: 새 열을 만듭니다)")
                                                       : QStringLiteral("(없음)"),
                     0);
        for (int c = 0; c < lastColumn; ++c) {
            const ColumnCode column = firstSheetColumn + c;
            QString text = QString::fromStdString(columnName(column));
            for (const SheetHeading& h : detection.headings)
                if (h.column == column)
                    text += QStringLiteral("  ") + QString::fromStdU16String(h.text);
            box->addItem(text, column);
        }
        const ColumnCode found = detection.found.column(role);
        const int index = box->findData(found);
        box->setCurrentIndex(found == noColumn || index < 0 ? 0 : index);
        combos_[i] = box;
        form->addRow(roleHeading(role), box);
    }

    lblProblem_ = new QLabel(this);
    lblProblem_->setObjectName(QStringLiteral("lblProblem"));
    lblProblem_->setStyleSheet(QStringLiteral("color: #b00000"));
    lblProblem_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("확인"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("취소"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &frmColumns::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(reason);
    layout->addLayout(form);
    layout->addWidget(lblProblem_);
    layout->addWidget(buttons);
}

QComboBox* frmColumns::combo(LayoutRole role) const {
    for (size_t i = 0; i < layoutRoles.size(); ++i)
        if (layoutRoles[i] == role) return combos_[i];
    return nullptr;
}

std::vector<ColumnChoice> frmColumns::choices() const {
    std::vector<ColumnChoice> out;
    for (size_t i = 0; i < layoutRoles.size(); ++i) {
        const ColumnCode column = combos_[i]->currentData().toInt();
        // No column for a role the run adds: it adds one.
        if (columnRole(layoutRoles[i]).addedWhenMissing && column == noColumn) continue;
        out.push_back({layoutRoles[i], column});
    }
    return out;
}

void frmColumns::accept() {
    const std::vector<ColumnChoice> chosen = choices();
    QString problem;
    std::set<ColumnCode> used;
    for (const ColumnChoice& c : chosen) {
        if (c.column == noColumn) {
            if (columnRole(c.role).required)
                problem = QStringLiteral("%1의 열을 골라 주십시오.").arg(roleHeading(c.role));
        } else if (!used.insert(c.column).second) {
            problem = QStringLiteral("%1 열을 두 항목에 고를 수는 없습니다.")
                          .arg(QString::fromStdString(columnName(c.column)));
        }
        if (!problem.isEmpty()) break;
    }
    if (problem.isEmpty()) {
        const LayoutDetection d =
            layoutFromHeadings(detection_.sheet, detection_.headings, detection_.usedColumns,
                               chosen, detection_.headingRow);
        if (d.layout)
            layout_ = d.layout;
        else
            problem = QStringLiteral("상태를 적을 빈 열이 없습니다. 상태의 열을 골라 주십시오.");
    }
    if (!problem.isEmpty()) {
        lblProblem_->setText(problem);
        lblProblem_->show();
        return;
    }
    QDialog::accept();
}

}  // namespace mailora::ui
