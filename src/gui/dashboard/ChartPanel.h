#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineView;

namespace vantora {

// One area of the dashboard: a title and a web view that shows a chart page, and for the charts
// of a year, the year box (no typing) with "Previous" and "Next".
class ChartPanel : public QFrame {
    Q_OBJECT
  public:
    // yearBox empty: the panel has no year control.
    ChartPanel(const QString& title, const char* viewName, const char* yearBox,
               const char* previous, const char* next, QWidget* parent = nullptr);

    QWebEngineView* view() const { return view_; }
    int year() const;
    // The year shown, and the latest one "Next" goes to.
    void SetYear(int year, int lastYear);
    // Opens the page's file in the view.
    void ShowPage(const QString& file);
    // Says in the view why there is no page.
    void ShowFailure(const QString& reason);

  signals:
    // The year changed from its buttons: the chart is to be drawn again.
    void yearChanged(int year);

  private:
    QWebEngineView* view_;
    QLineEdit* year_ = nullptr;
    int lastYear_ = 0;
};

}  // namespace vantora
