#pragma once

#include "masterdata/MasterTab.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;
class PictureBox;
class TypingPause;

// The customers register: entry form, documents, live search and profile.
class CustomersTab : public MasterTab {
    Q_OBJECT
  public:
    explicit CustomersTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void Refresh() override;
    void ApplyRights() override;
    QWidget* FirstBox() const override;

    void Save();
    void Delete();
    void EditSelected();
    void Load(qint64 number);
    void PrintProfile();

  private:
    void SetRecordShown(qint64 number);

    QLineEdit* id_;
    QLineEdit* name_;
    QLineEdit* fatherName_;
    QLineEdit* cnic_;
    QLineEdit* contact_;
    QLineEdit* whatsapp_;
    QLineEdit* alternate_;
    QLineEdit* email_;
    QLineEdit* occupation_;
    QLineEdit* income_;
    QLineEdit* add1_;
    QLineEdit* add2_;
    QCheckBox* active_;
    QPushButton* save_;
    QPushButton* delete_;
    QPushButton* print_;
    QPushButton* edit_;
    QList<PictureBox*> pictures_;
    QLineEdit* search_;
    TypingPause* typing_;  // searches as the user types in search_
    QRadioButton* onlyActive_;
    QRadioButton* nonActive_;
    Grid* grid_;
    bool loaded_ = false;  // the form shows a saved customer
};

}  // namespace vantora
