/*
 * Runs the formula register: a form of number, name and markup with arrows beside the markup, a
 * grid of formulas, and a panel that draws how a plan is computed. A single click on a grid row
 * sets the panel's markup numerator and shows the panel; a double-click also loads the row into
 * the form, but only with edit rights. The name box stays read-only until it is double-clicked.
 * Leaving the markup box checks it through LimitMarkup. Save validates and asks for confirmation
 * before writing, then refreshes the grid.
 */
#include "masterdata/FormulaTab.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/TextNumbers.h"
#include "deals/UpDown.h"
#include "masterdata/FormParts.h"
#include "masterdata/Registers.h"
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// name is optional; null leaves the label without an object name.
QLabel* Label(const QString& text, const char* name = nullptr) {
    auto* label = new QLabel(text);
    if (name) label->setObjectName(QLatin1String(name));
    return label;
}

// A fraction drawn as its numerator over a line over its denominator.
QWidget* Fraction(QLabel* numerator, const QString& denominator, const char* lineName) {
    // The numerator label comes from the caller, so the caller can keep it and change its text
    // later, as ShowDetails does with numerator_.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    numerator->setAlignment(Qt::AlignHCenter);
    auto* line = new QFrame;
    line->setObjectName(QLatin1String(lineName));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    auto* below = new QLabel(denominator);
    below->setAlignment(Qt::AlignHCenter);
    layout->addWidget(numerator);
    layout->addWidget(line);
    layout->addWidget(below);
    return box;
}

}  // namespace

// Members are built in the initializer list with no parent and get one when added to layouts
// below. upDown1_ needs text3_ already built, which holds because text3_ is declared before it.
// numerator_ shows "F x M" until ShowDetails replaces it.
FormulaTab::FormulaTab(AppContext& ctx, QWidget* parent)
    : MasterTab(ctx, parent),
      text1_(FormBox(nullptr, "Text1")),
      text2_(FormBox(nullptr, "Text2")),
      text3_(FormBox(nullptr, "Text3")),
      upDown1_(new UpDown(text3_, 0, kMaxFormulaMarkup, 1)),
      cmdSave5_(FormButton(nullptr, "cmdSave5", "Save")),
      msfr_(new Grid),
      fraFormula_(nullptr),
      numerator_(Label(QStringLiteral("F x M"), "lblMarkupNumerator")) {
    setObjectName(QStringLiteral("tabFormula"));
    text1_->setReadOnly(true);
    text2_->setReadOnly(true);  // until double-clicked
    LimitToColumn(text2_, "Formula", "FName");
    // Markup accepts decimal text; its limits are checked only on leaving the box and by
    // ValidateFormula at Save.
    ApplyKeyFilter(text3_, KeyFilter::DecimalOnly);
    upDown1_->setObjectName(QStringLiteral("UpDown1"));
    msfr_->setObjectName(QStringLiteral("MSFR"));

    auto* frame = new QGroupBox(QStringLiteral("Formula Setting"));
    auto* fields = new QGridLayout;
    fields->addWidget(Label(QStringLiteral("FID:")), 0, 0);
    fields->addWidget(text1_, 0, 1, 1, 2);
    fields->addWidget(Label(QStringLiteral("Formula Name:")), 1, 0);
    fields->addWidget(text2_, 1, 1, 1, 2);
    fields->addWidget(Label(QStringLiteral("Markup:   (%)")), 2, 0);
    fields->addWidget(text3_, 2, 1);
    fields->addWidget(upDown1_, 2, 2);

    auto* cmdClear4 = FormButton(nullptr, "CmdClear4", "Clear");
    auto* cmdClose4 = FormButton(nullptr, "cmdClose4", "Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSave5_, cmdClear4, cmdClose4}) buttons->addWidget(b);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(fields);
    frameLayout->addLayout(buttons);
    frameLayout->addStretch();

    // Built after the form so that numerator_, made in the initializer list, can be placed inside
    // the panel.
    fraFormula_ = BuildDetails();
    fraFormula_->hide();  // until a formula is clicked

    auto* left = new QVBoxLayout;
    left->addWidget(frame);
    left->addWidget(fraFormula_);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addWidget(msfr_, 3);

    // The tab watches double-clicks and focus loss on the name box, and focus loss on the markup
    // box.
    text2_->installEventFilter(this);
    text3_->installEventFilter(this);
    EnterMovesNext({text2_, text3_}, cmdSave5_);
    connect(cmdSave5_, &QPushButton::clicked, this, &FormulaTab::Save);
    connect(cmdClear4, &QPushButton::clicked, this, &FormulaTab::ClearClicked);
    connect(cmdClose4, &QPushButton::clicked, this, &MasterTab::closeRequested);
    // A single click only shows the details; a double-click also calls LoadRow, which does nothing
    // without edit rights.
    connect(msfr_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { ShowDetails(index.row()); });
    connect(msfr_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        ShowDetails(index.row());
        LoadRow(index.row());
    });
}

// Caption and value rows: the five pairs take rows 0 to 4, the markup fraction row 5, the total
// recoverable line spans both columns on row 6, and the installment fraction row 7.
QGroupBox* FormulaTab::BuildDetails() {
    auto* details = new QGroupBox(QStringLiteral("Formula Details"));
    details->setObjectName(QStringLiteral("fraFormula"));
    auto* grid = new QGridLayout(details);
    const std::pair<const char*, const char*> pairs[] = {{"Cash Price =", "CP"},
                                                         {"Down Payment =", "DP"},
                                                         {"Financed Amount =", "F = CP - DP"},
                                                         {"Markup Rate =", "M%"},
                                                         {"Months =", "N"}};
    int row = 0;
    for (const auto& [caption, value] : pairs) {
        grid->addWidget(Label(QLatin1String(caption)), row, 0, Qt::AlignRight);
        grid->addWidget(Label(QLatin1String(value)), row++, 1);
    }
    grid->addWidget(Label(QStringLiteral("Markup Amount =")), row, 0, Qt::AlignRight);
    grid->addWidget(Fraction(numerator_, QStringLiteral("100"), "lnMarkup"), row++, 1,
                    Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("Total Recoverable = F + Markup Amount")), row++, 0, 1, 2);
    grid->addWidget(Label(QStringLiteral("Monthly Installment =")), row, 0, Qt::AlignRight);
    grid->addWidget(
        Fraction(Label(QStringLiteral("Total Recoverable")), QStringLiteral("N"), "lnInstallment"),
        row++, 1, Qt::AlignLeft);
    return details;
}

bool FormulaTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text2_) {
        // The name is changed only on purpose: a double-click opens it, leaving closes it.
        if (event->type() == QEvent::MouseButtonDblClick) text2_->setReadOnly(false);
        if (event->type() == QEvent::FocusOut) text2_->setReadOnly(true);
    } else if (watched == text3_ && event->type() == QEvent::FocusOut) {
        LeaveMarkup();
    }
    // Each event is passed on to MasterTab::eventFilter, so nothing is consumed here.
    return MasterTab::eventFilter(watched, event);
}

// Does nothing while LimitMarkup gives no refusal. Otherwise it shows the refusal and puts
// LimitMarkup's replacement text in the box.
void FormulaTab::LeaveMarkup() {
    const MarkupLimit limit = LimitMarkup(text3_->text());
    if (!limit.refusal) return;
    Messages::Refuse(this, *limit.refusal);
    text3_->setText(limit.text);
}

void FormulaTab::Clear() {
    for (QLineEdit* box : {text1_, text2_, text3_}) box->clear();
    // The name box goes back to read-only, so naming a new formula also takes a double-click.
    text2_->setReadOnly(true);
    Guard(QStringLiteral("Clear"),
          [this] { text1_->setText(QString::number(NextFormulaNumber(ctx_.db))); });
}

void FormulaTab::Refresh() {
    Guard(QStringLiteral("Formula"), [this] {
        const Statement list = FormulaList();
        msfr_->Fill(ctx_.db, list);
    });
    // Set after the fill and outside Guard, so the widths apply even when filling fails. Column 1
    // holds the formula number that ShowDetails and LoadRow read.
    msfr_->SetColumnWidthsTwips({0, 700, 3000, 1200});
}

// The markup box gets first focus because the name box starts read-only.
QWidget* FormulaTab::FirstBox() const { return text3_; }

void FormulaTab::ApplyRights() {
    cmdSave5_->setEnabled(Can("MST_Save"));
    // The edit right is kept in canEdit_ rather than disabling a button, because the only edit
    // path is the grid double-click, which LoadRow checks.
    canEdit_ = Can("MST_Edit");
}

void FormulaTab::ClearClicked() {
    ClearScreen();
}

void FormulaTab::ShowDetails(int row) {
    numerator_->setText(MarkupNumerator(msfr_->Cell(row, 1).toLongLong()));
    fraFormula_->show();
}

// Fills the form but leaves the name read-only. A formula that is not found leaves the form as it
// was.
void FormulaTab::LoadRow(int row) {
    if (!canEdit_) return;
    const qint64 number = msfr_->Cell(row, 1).toLongLong();
    Guard(QStringLiteral("Edit"), [&] {
        const auto loaded = LoadFormula(ctx_.db, number);
        if (!loaded) return;
        text1_->setText(QString::number(loaded->number));
        text2_->setText(loaded->name);
        text3_->setText(loaded->markup);
    });
}

void FormulaTab::Save() {
    FormulaInput input;
    // toLongLong gives 0 for an empty or non-numeric FID.
    input.number = text1_->text().toLongLong();
    input.name = text2_->text();
    input.markup = text3_->text();
    bool refused = false;
    // ValidateFormula reads the database, so it runs inside Guard. Save stops when that Guard
    // fails or the input is refused, and again if the user declines or the write fails. Only a
    // successful write gets the status note and the refresh.
    if (!Guard(QStringLiteral("Save"),
               [&] {
                   if (const auto refusal = ValidateFormula(ctx_.db, input)) {
                       Messages::Refuse(this, *refusal);
                       refused = true;
                   }
               }) ||
        refused)
        return;
    if (!Messages::Ask(this, QStringLiteral("Save"),
                       QStringLiteral("Do you want to save this record?"), true))
        return;
    if (!Guard(QStringLiteral("Save"), [&] { SaveFormula(ctx_.db, input); })) return;
    StatusNote(this, QStringLiteral("Formula %1 saved").arg(input.number));
    Refresh();
}

}  // namespace vantora
