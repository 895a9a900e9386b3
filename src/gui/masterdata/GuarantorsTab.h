/*
 * Declares the guarantors tab on the MasterTab contract. Beyond the four overrides, it adds public
 * entry points to save, delete, edit, load by number and print, so other screens can drive it. Its
 * entry boxes and buttons sit beside grid_, and typing_ ties search_ to the search.
 */
#pragma once

#include "masterdata/MasterTab.h"

class QLineEdit;
class QPushButton;

namespace vantora {

class Grid;
class PictureBox;
class TypingPause;

// The guarantors register: entry form, documents, live search and profile.
class GuarantorsTab : public MasterTab {
    Q_OBJECT
  public:
    explicit GuarantorsTab(AppContext& ctx, QWidget* parent = nullptr);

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
    QLineEdit* occupation_;
    QLineEdit* address_;
    QPushButton* save_;
    QPushButton* delete_;
    QPushButton* print_;
    QPushButton* edit_;
    // A list, so the number of picture boxes is not fixed here.
    QList<PictureBox*> pictures_;
    QLineEdit* search_;
    TypingPause* typing_;  // searches as the user types in search_
    Grid* grid_;
    bool loaded_ = false;
};

}  // namespace vantora
