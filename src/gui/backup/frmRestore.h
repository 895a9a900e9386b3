#pragma once

#include <QDialog>
#include <QList>

#include "app/AppContext.h"
#include "backup/BackupFiles.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vantora {

// Puts a dated backup back in the place of the database, behind the administrator password: the
// backups of the backup folder with their dates and sizes, the chosen one checked, the database
// as it is kept first.
class frmRestore : public QDialog {
    Q_OBJECT
  public:
    explicit frmRestore(AppContext& ctx, QWidget* parent = nullptr);

    void Login();
    void RestoreChosen();

  signals:
    // A backup is in place: the program ends, and its next start works on the restored data.
    void restored();

  private:
    void FillList();
    void UpdateButtons();

    AppContext& ctx_;
    QLineEdit* password_;
    QLabel* folder_;
    QTableWidget* list_;
    QPushButton* restore_;
    QList<BackupFile> files_;
    bool unlocked_ = false;
};

}  // namespace vantora
