/*
 * Turns an UpgradeReport into plain text and shows it in a small dialog: Describe builds the
 * lines, and the constructor puts them under a title with a single OK button that accepts.
 */
#include "app/StartupReport.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vantora {

// One headline picks one of three cases: createdNew wins; otherwise versionBefore 3 and
// versionAfter 5 read "upgraded from version 3 to version 5", and any other pair reads as current
// at versionAfter. Each done step and each failed step follows on its own indented line.
QString StartupReport::Describe(const QString& where, const UpgradeReport& report) {
    QStringList lines;
    if (report.createdNew) {
        lines << QStringLiteral("A new database was created at %1.").arg(where);
    } else if (report.versionBefore < report.versionAfter) {
        lines << QStringLiteral("The database at %1 was upgraded from version %2 to version %3.")
                     .arg(where).arg(report.versionBefore).arg(report.versionAfter);
    } else {
        lines << QStringLiteral("The database at %1 is current (version %2).").arg(where).arg(report.versionAfter);
    }
    for (const QString& step : report.done) lines << QStringLiteral("  - ") + step;
    if (report.balancesRecomputed) lines << QStringLiteral("Deal and customer balances were recomputed.");
    if (!report.failed.isEmpty()) {
        lines << QStringLiteral("These steps failed and will be tried again at the next start:");
        for (const QString& step : report.failed) lines << QStringLiteral("  - ") + step;
    }
    return lines.join(QLatin1Char('\n'));
}

StartupReport::StartupReport(const QString& where, const UpgradeReport& report, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStartupReport"));
    setWindowTitle(QStringLiteral("Vantora"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<b>VANTORA SYSTEM</b>"), this);
    auto* text = new QLabel(Describe(where, report), this);
    text->setObjectName(QStringLiteral("lblReport"));
    // Selectable, so the user can copy the report text with the mouse.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(buttons);
}

}  // namespace vantora
