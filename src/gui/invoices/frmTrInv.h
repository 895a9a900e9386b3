#pragma once

#include <QWidget>
#include <functional>

#include "app/AppContext.h"
#include "invoices/InvoiceLines.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vantora {

class CustomerPicker;
class Grid;

// "Trash Invoice": the sale invoice of a customer, written line by line, saved, reloaded and
// printed on the receipt printer. The lines being written live in this workstation's scratch rows
// until the invoice is saved.
class frmTrInv : public QWidget {
    Q_OBJECT
  public:
    explicit frmTrInv(AppContext& ctx, QWidget* parent = nullptr);

    // Empties the screen for a new invoice, without asking.
    void ClearAll();
    bool isSaved() const { return saved_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildLayout();
    void ApplyRights();
    void ClearClicked();
    void CustomerEntered();
    void ChooseCustomer(qint64 cid);
    void ShowCustomer(qint64 cid, const QString& name, const QString& contact,
                      const QString& address);
    void AddLine();
    void EditLine(int row);
    void DeleteClicked();
    void ClearEntryRow();
    void RefreshLines();
    void RefreshTotals();
    void UpdateLineNet();
    void Save();
    void Print();
    void LoadEntered();
    void Step(int direction);
    void Load(qint64 number);
    void Tick();
    bool Guard(const QString& title, const std::function<void()>& action);
    Scratch scratch() const;  // this workstation's lines of the invoice on the screen

    AppContext& ctx_;
    QLineEdit *text1_, *text2_, *text3_, *text4_, *text5_, *text6_, *text7_;
    QLineEdit *text8_, *text9_, *text12_, *text10_, *text11_, *text13_;
    QLineEdit *txtDisc_, *txtGTot_;
    QLabel *label10_, *lbTot_;
    QPushButton *prev_, *next_, *save_, *print_, *clear_, *exit_;
    Grid* msn_;
    CustomerPicker* picker_;
    QTimer* clock_;

    qint64 current_ = 1;  // the invoice on the screen: the next number until it is saved
    bool isNew_ = true;
    bool saved_ = true;
    bool entryAllowed_ = true;
    bool locked_ = false;  // its deal has had a recovery
    int serial_ = 1;       // the line being written
    Money total_;          // of the lines
};

}  // namespace vantora
