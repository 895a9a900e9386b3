#pragma once

#include <QWidget>

#include "app/AppContext.h"
#include "app/Options.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QTimer;

namespace vantora {

// The Options screen: the general settings and the WhatsApp reminder settings on the first tab,
// the customer and guarantor affirmation texts on the second. While the first tab has unsaved
// changes the frame around its "Save" button flashes a random colour every second.
class frmOptions : public QWidget {
    Q_OBJECT
public:
    explicit frmOptions(AppContext& ctx, QWidget* parent = nullptr);

    bool HasUnsavedChanges() const { return changed_; }

    // "Save" of the first tab.
    void Save();
    // "Set Location" after the user has chosen a folder: keeps it as the backup folder at once.
    void SetLocation(const QString& folder);

signals:
    // After a save: the workers module is shown exactly when the id is 1.
    void softwareIdChanged(int softwareId);
    // After "Set Location": the folder with its trailing separator.
    void backupFolderChanged(const QString& folder);

private:
    QWidget* BuildGeneralTab();
    QWidget* BuildAffirmationTab();
    void Load();
    OptionsValues ReadControls() const;
    void SetChanged(bool changed);
    void Flash();
    void PickLocation();
    void SaveAffirmationText(Affirmation which, QPlainTextEdit* box);
    void CloseScreen();

    AppContext& ctx_;
    bool changed_ = false;
    QTimer* flashTimer_ = nullptr;
    QFrame* fraSave_ = nullptr;
    QLineEdit* txtSoftID_ = nullptr;
    QSpinBox* txtMD_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLineEdit* txtLoc_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QSpinBox* txtBdays_ = nullptr;
    QSpinBox* txtADays_ = nullptr;
    QCheckBox* chkGuarantor_ = nullptr;
    QSpinBox* txtGDays_ = nullptr;
    QTimeEdit* dtp1_ = nullptr;
    QTimeEdit* dtp2_ = nullptr;
    QPlainTextEdit* txtCAff_ = nullptr;
    QPlainTextEdit* txtGAff_ = nullptr;
};

}  // namespace vantora
