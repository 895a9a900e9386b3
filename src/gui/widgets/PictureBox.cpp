/*
 * Shows one record's stored picture in a framed label with add, download and delete buttons, and
 * runs the database calls behind those buttons. SetRecord, ClearRecord and SetRights set the state
 * (hasRecord_, key_, canSave_, canDelete_) that UpdateButtons turns into enabled buttons, and each
 * slot also returns at once when no record is set. AddImage checks the kind, the file and the
 * record before it stores, then reloads through ShowStored and emits PictureChanged; DeleteImage
 * removes the picture and empties the label. ShowPixmap keeps the unscaled pixmap so resizeEvent
 * can scale it again to the label's size. The file chooser is one function shared by every box, so
 * a test can replace the dialog for all of them.
 */
#include "widgets/PictureBox.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/AppContext.h"
#include "data/Database.h"
#include "masterdata/Pictures.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// A function-local static, so every PictureBox shares one chooser; it stays empty until
// SetFileChooser sets one, and while it is empty ChooseFile opens the file dialog.
PictureBox::FileChooser& Chooser() {
    static PictureBox::FileChooser chooser;
    return chooser;
}

// The tip is used both as tooltip and as accessible name, so a button that shows only an icon
// still has a name.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& tip,
                        QStyle::StandardPixmap icon) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

}  // namespace

// Each screen passes its own object names for the label and buttons. The buttons start disabled
// because UpdateButtons runs here with no record and no rights.
PictureBox::PictureBox(AppContext& ctx, int kind, const QString& caption, const QString& imageName,
                       const QString& addName, const QString& downloadName,
                       const QString& deleteName, QWidget* parent)
    : QWidget(parent), ctx_(ctx), kind_(kind) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // An empty caption leaves out the caption row altogether.
    if (!caption.isEmpty()) layout->addWidget(new QLabel(caption, this));

    picture_ = new QLabel(this);
    picture_->setObjectName(imageName);
    picture_->setFrameShape(QFrame::Box);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(160, 120);
    picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Stretch 1 gives the picture all spare height, while the button row keeps its own height.
    layout->addWidget(picture_, 1);

    add_ = MakeButton(this, addName, QStringLiteral("Add Image"), QStyle::SP_DialogOpenButton);
    download_ = MakeButton(this, downloadName, QStringLiteral("Download image on desktop"),
                           QStyle::SP_ArrowDown);
    delete_ = MakeButton(this, deleteName, QStringLiteral("Delete Image"), QStyle::SP_TrashIcon);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(download_);
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(add_, &QPushButton::clicked, this, &PictureBox::AddImage);
    connect(download_, &QPushButton::clicked, this, &PictureBox::DownloadImage);
    connect(delete_, &QPushButton::clicked, this, &PictureBox::DeleteImage);
    UpdateButtons();
}

QString PictureBox::FileFilter() {
    return QStringLiteral(
        "Images (*.jpg *.jpeg *.bmp *.gif *.png);;JPEG Files (*.jpg *.jpeg);;Bitmap Files (*.bmp);;"
        "GIF Files (*.gif);;PNG Files (*.png);;All Files (*)");
}

void PictureBox::SetFileChooser(FileChooser chooser) {
    Chooser() = std::move(chooser);
}

void PictureBox::SetRecord(qint64 key) {
    // Emptying before the load means a failed load of a new key never leaves the previous record's
    // picture showing; setting the same key again keeps the current picture until ShowStored
    // replaces it.
    if (!hasRecord_ || key != key_) ShowPixmap(QPixmap());  // never another record's picture
    key_ = key;
    hasRecord_ = true;
    ShowStored();
    UpdateButtons();
}

void PictureBox::ClearRecord() {
    hasRecord_ = false;
    key_ = 0;
    ShowPixmap(QPixmap());
    UpdateButtons();
}

void PictureBox::SetRights(bool canSave, bool canDelete) {
    canSave_ = canSave;
    canDelete_ = canDelete;
    UpdateButtons();
}

void PictureBox::SetExportTarget(const QString& folder, const QString& name) {
    exportFolder_ = folder;
    exportName_ = name;
}

// Download depends on the save right, like add; only delete uses the delete right.
void PictureBox::UpdateButtons() {
    add_->setEnabled(hasRecord_ && canSave_);
    download_->setEnabled(hasRecord_ && canSave_);
    delete_->setEnabled(hasRecord_ && canDelete_);
}

// Three outcomes: a DbError shows a message and keeps whatever is shown; no stored bytes empties
// the picture; bytes that do not decode as an image show an error and keep whatever is shown.
void PictureBox::ShowStored() {
    QByteArray bytes;
    try {
        bytes = LoadPicture(ctx_.db, kind_, key_);
    } catch (const DbError& error) {
        Messages::Error(this, QStringLiteral("Load Picture"),
                        QStringLiteral("Error loading picture: ") + error.text());
        return;
    }
    if (bytes.isEmpty()) {
        ShowPixmap(QPixmap());
        return;
    }
    const QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        Messages::Error(
            this, QStringLiteral("Load Picture"),
            QStringLiteral("Error loading picture: the stored bytes are not a picture."));
        return;
    }
    ShowPixmap(QPixmap::fromImage(image));
}

// pixmap_ holds the full-size picture and only the label gets the scaled copy, so each rescale
// starts from the original rather than from an already shrunken copy.
void PictureBox::ShowPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    if (pixmap_.isNull()) {
        picture_->clear();
        return;
    }
    // Fits the label's contents rect with the aspect ratio kept: an 800x600 picture in a 160x160
    // area becomes 160x120.
    picture_->setPixmap(pixmap_.scaled(picture_->contentsRect().size(), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // An empty picture needs no rescaling.
    if (!pixmap_.isNull()) ShowPixmap(pixmap_);
}

QString PictureBox::ChooseFile(const QString& title) {
    // A set chooser replaces the dialog and gets the same filter list; otherwise the dialog opens
    // in the data folder. Both give an empty path on cancel.
    if (Chooser()) return Chooser()(this, title, FileFilter());
    QString selected = FileFilter().section(QStringLiteral(";;"), 0, 0);
    return QFileDialog::getOpenFileName(this, title, ctx_.dataDir, FileFilter(), &selected);
}

// The order of steps is: kind known, file chosen, file checked, record still exists, replacement
// confirmed, then stored. A DbError during the record checks shows "Save Error" and stops;
// StorePicture reports its own failure as a refusal.
void PictureBox::AddImage() {
    if (!hasRecord_) return;
    const PictureKind* kind = FindPictureKind(kind_);
    if (!kind) {
        Messages::Refuse(this, UnknownPictureKind(kind_));
        return;
    }
    const QString path = ChooseFile(QStringLiteral("Select ") + kind->uploadName +
                                    QStringLiteral(" for ") + kind->table);
    if (path.isEmpty()) return;  // cancelled
    if (auto refusal = CheckPictureFile(path)) {
        Messages::Refuse(this, *refusal);
        return;
    }
    try {
        if (!RecordExists(ctx_.db, kind_, key_)) {
            Messages::Refuse(this, RecordNotFound(*kind, key_));
            return;
        }
        if (HasPicture(ctx_.db, kind_, key_)) {
            const Refusal question = ReplaceQuestion(*kind);
            // Replacing a stored picture asks first, with Yes as the default; No keeps the stored
            // picture.
            if (!Messages::Ask(this, question.title, question.text, true)) return;
        }
    } catch (const DbError& error) {
        Messages::Error(this, QStringLiteral("Save Error"),
                        QStringLiteral("Error: ") + error.text());
        return;
    }
    if (auto refusal = StorePicture(ctx_.db, kind_, key_, path)) {
        Messages::Refuse(this, *refusal);
        return;
    }
    // Reloading from the database shows what was actually stored rather than the chosen file.
    ShowStored();
    emit PictureChanged();
}

void PictureBox::DownloadImage() {
    if (!hasRecord_) return;
    // ExportPicture does the writing; any question it needs answered goes to Ask with this box as
    // parent and Yes as the default, and any message it returns is shown through Refuse.
    const PictureExport result =
        ExportPicture(ctx_.db, kind_, key_, ctx_.dataDir, exportFolder_, exportName_,
                      [this](const Refusal& question) {
                          return Messages::Ask(this, question.title, question.text, true);
                      });
    if (result.message) Messages::Refuse(this, *result.message);
}

void PictureBox::DeleteImage() {
    if (!hasRecord_) return;
    // Ask defaults to No here, so pressing Enter does not delete.
    if (!Messages::Ask(this, QStringLiteral("Delete?"), deleteQuestion_)) return;
    if (auto refusal = RemovePicture(ctx_.db, kind_, key_)) {
        Messages::Refuse(this, *refusal);
        return;
    }
    // The label is emptied directly, without reading the database again.
    ShowPixmap(QPixmap());
    emit PictureChanged();
}

}  // namespace vantora
