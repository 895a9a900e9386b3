#pragma once

#include "shareholders/ShareTab.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantora {

class Grid;
class PictureBox;
class TypingPause;
struct ShareHolderInput;

// "Add Share Holders": the register's form with its three pictures, the list with its search, the
// profile and the share holder's statement.
class AddShareHolderTab : public ShareTab {
    Q_OBJECT
  public:
    explicit AddShareHolderTab(AppContext& ctx, QWidget* parent = nullptr);

    void Clear() override;
    void ApplyRights() override;
    void Refresh() override;
    QWidget* FirstBox() const override;

    void Save();
    void Delete();
    void EditSelected();
    void PrintProfile();
    void PrintStatement();

  private:
    void Show(const ShareHolderInput& holder);
    void UpdateRecordButtons();

    QLineEdit* id_;
    QLineEdit* name_;
    QLineEdit* fatherName_;
    QLineEdit* cnic_;
    QLineEdit* contact_;
    QLineEdit* whatsapp_;
    QLineEdit* occupation_;
    QLineEdit* add1_;
    QLineEdit* add2_;
    QLineEdit* remarks_;
    QCheckBox* active_;
    QComboBox* role_;
    QLineEdit* nominee_;
    QLineEdit* nomineeRelation_;
    QLineEdit* nomineeCnic_;
    QLineEdit* nomineeContact_;
    QPushButton* save_;
    QPushButton* delete_;
    QPushButton* print_;
    QPushButton* statement_;
    QPushButton* edit_;
    QList<PictureBox*> pictures_;
    QLineEdit* search_;
    TypingPause* typing_;
    QRadioButton* onlyActive_;
    QRadioButton* nonActive_;
    Grid* grid_;
    bool loaded_ = false;  // the form shows a saved share holder
};

}  // namespace vantora
