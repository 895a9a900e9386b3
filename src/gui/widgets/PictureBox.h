#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace vantora {

struct AppContext;

// One stored picture of a record on a screen: the picture and its three buttons (add, download to
// a file, delete). The buttons work only while a saved record is shown and the user has the
// right: saving allows add and download, deleting allows delete.
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    // The file chooser: returns the chosen file, or a null text when the user cancels.
    using FileChooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& filter)>;

    PictureBox(AppContext& ctx, int kind, const QString& caption, const QString& imageName,
               const QString& addName, const QString& downloadName, const QString& deleteName,
               QWidget* parent = nullptr);

    // Shows the record's stored picture and enables the buttons the rights allow.
    void SetRecord(qint64 key);
    // No record: the picture is emptied and the buttons disabled.
    void ClearRecord();
    // Both start denied; the screen grants them from the user's rights.
    void SetRights(bool canSave, bool canDelete);
    // Where "Download" writes: a folder (relative to the data folder) and a file name; both empty
    // (the default) mean "ExportedImages" and the name made from the record.
    void SetExportTarget(const QString& folder, const QString& name);
    // The question asked before the picture is deleted ("Are you sure to delete this picture?").
    void SetDeleteQuestion(const QString& text) { deleteQuestion_ = text; }
    bool HasRecord() const { return hasRecord_; }
    qint64 Key() const { return key_; }

    // The chooser's filters, the first one selected.
    static QString FileFilter();
    // Replaces the file dialog (tests); an empty function restores it.
    static void SetFileChooser(FileChooser chooser);

  public slots:
    void AddImage();
    void DownloadImage();
    void DeleteImage();

  signals:
    // A picture was stored or removed.
    void PictureChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowStored();
    void ShowPixmap(const QPixmap& pixmap);
    void UpdateButtons();
    QString ChooseFile(const QString& title);

    AppContext& ctx_;
    int kind_;
    qint64 key_ = 0;
    bool hasRecord_ = false;
    bool canSave_ = false;
    bool canDelete_ = false;
    QString exportFolder_;
    QString exportName_;
    QString deleteQuestion_ = QStringLiteral("Are you sure to delete this picture?");
    QPixmap pixmap_;
    QLabel* picture_;
    QPushButton* add_;
    QPushButton* download_;
    QPushButton* delete_;
};

}  // namespace vantora
