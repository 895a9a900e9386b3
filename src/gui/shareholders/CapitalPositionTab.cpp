/*
 * Shows the capital position of the share holders in one read-only grid with a Close button.
 * Refresh fills the grid from CapitalPosition(), and only a user with the SHL_Cp_R right gets
 * rows.
 */
#include "shareholders/CapitalPositionTab.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "masterdata/FormParts.h"
#include "shareholders/Figures.h"
#include "widgets/Grid.h"

namespace vantora {

CapitalPositionTab::CapitalPositionTab(AppContext& ctx, QWidget* parent) : ShareTab(ctx, parent) {
    setObjectName(QStringLiteral("tabCapitalPosition"));
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("MSCapPos"));
    // The first column is 0 twips wide, so it stays in the data but never shows.
    grid_->SetColumnWidthsTwips({0, 780, 2820, 1905, 2040, 1515, 1740, 1860, 1470, 1740});
    auto* close = FormButton(this, "WanButton1", "Close");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(ButtonRow({close}));
    connect(close, &QPushButton::clicked, this, &ShareTab::closeRequested);
}

QWidget* CapitalPositionTab::FirstBox() const {
    return grid_;
}

void CapitalPositionTab::Refresh() {
    Guard(QStringLiteral("Capital Position"),
          [this] { FillGrid(grid_, CapitalPosition(), Can("SHL_Cp_R")); });
}

}  // namespace vantora
