/*
 * Builds one dashboard panel: an optional bold title, optional year buttons around a read-only
 * year box, and a web view. The view either loads a chart page from a local file or shows a
 * failure text. The year shown lives only in the year box's text. lastYear_, set by SetYear, is
 * the limit that Next checks.
 */
#include "dashboard/ChartPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace vantora {

ChartPanel::ChartPanel(const QString& title, const char* viewName, const char* yearBox,
                       const char* previous, const char* next, QWidget* parent)
    : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto* heading = new QHBoxLayout;
    if (!title.isEmpty()) {
        auto* caption = new QLabel(title, this);
        // The title label is named after the view: a view named X gets a title named XTitle.
        caption->setObjectName(QLatin1String(viewName) + QStringLiteral("Title"));
        QFont bold = caption->font();
        bold.setBold(true);
        // The title is 15% larger than the default font, so 9 points become 10.35.
        bold.setPointSizeF(bold.pointSizeF() * 1.15);
        caption->setFont(bold);
        heading->addWidget(caption);
    }
    heading->addStretch(1);
    // A null or empty yearBox leaves year_ null, so year() returns 0 and SetYear only stores the
    // last year.
    if (yearBox && *yearBox) {
        auto* back = new QPushButton(QStringLiteral("Previous"), this);
        back->setObjectName(QLatin1String(previous));
        year_ = new QLineEdit(this);
        year_->setObjectName(QLatin1String(yearBox));
        year_->setReadOnly(true);
        year_->setAlignment(Qt::AlignCenter);
        year_->setMaximumWidth(70);
        auto* forward = new QPushButton(QStringLiteral("Next"), this);
        forward->setObjectName(QLatin1String(next));
        heading->addWidget(back);
        heading->addWidget(year_);
        heading->addWidget(forward);
        connect(back, &QPushButton::clicked, this, [this] {
            // Previous has no lower bound; it steps back from whatever year is shown.
            SetYear(year() - 1, lastYear_);
            emit yearChanged(year());
        });
        // Not beyond the current year.
        connect(forward, &QPushButton::clicked, this, [this] {
            if (year() >= lastYear_) return;
            SetYear(year() + 1, lastYear_);
            emit yearChanged(year());
        });
    }
    // The stretch alone makes count 1, so a heading with neither a title nor a year control is
    // left out.
    if (heading->count() > 1) layout->addLayout(heading);
    view_ = new QWebEngineView(this);
    view_->setObjectName(QLatin1String(viewName));
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(view_, 1);
}

int ChartPanel::year() const {
    // Text that is not a number also gives 0.
    return year_ ? year_->text().toInt() : 0;
}

void ChartPanel::SetYear(int year, int lastYear) {
    lastYear_ = lastYear;
    if (year_) year_->setText(QString::number(year));
}

void ChartPanel::ShowPage(const QString& file) {
    view_->load(QUrl::fromLocalFile(file));
}

void ChartPanel::ShowFailure(const QString& reason) {
    // The reason is HTML-escaped so its characters show as typed and cannot add markup.
    view_->setHtml(
        QStringLiteral("<html><body style='font-family:Arial;color:#999;background:#f5f5f5'>"
                       "<p style='padding:20px'>%1</p></body></html>")
            .arg(reason.toHtmlEscaped()));
}

}  // namespace vantora
