/*
 * Builds the company information screen: four boxes on the left, a 160 by 160 logo preview with a
 * Browse button on the right, and Save and Close underneath. Everything sits in a block at most
 * 760 pixels wide, held at the top left. The constructor shows the logo, then fills the boxes from
 * LoadBusinessInfoInput. Save validates the boxes, asks for confirmation, then calls
 * SaveBusinessInfo. Browse reads the bytes of a chosen JPG file, hands them to SaveLogo and
 * refreshes the preview through ShowLogo.
 */
#include "app/frmInfo.h"

#include "widgets/EntryHelpers.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Options.h"
#include "data/Database.h"
#include "widgets/ColumnLimits.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {
// The box is created without a parent; adding it to the grid layout later gives it one. The
// minimum width of 360 keeps the four boxes equally wide.
QLineEdit* Box(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(360);
    return box;
}

// Buttons are at least 96 pixels wide, so the short captions still get a usable target.
QPushButton* Button(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(96);
    return button;
}
}  // namespace

frmInfo::frmInfo(AppContext& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      txtOwner_(Box("txtOwner")),
      txtBName_(Box("txtBName")),
      txtAdd_(Box("txtAdd")),
      txtContact_(Box("txtContact")),
      imgMono_(new QLabel) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Company Information"));
    // These are the same four column pairs that frmFirstStart uses for its business boxes.
    LimitToColumns("Sysop", {{txtOwner_, "Valu1"}, {txtBName_, "Valu2"}, {txtAdd_, "Valu3"}, {txtContact_, "Valu4"}});

    auto* heading = new QLabel(QStringLiteral("COMPANY BASIC INFORMATION"));
    heading->setObjectName(QStringLiteral("Label1"));
    QFont headingFont = heading->font();
    // The heading uses the default font size plus 6 points.
    headingFont.setPointSize(headingFont.pointSize() + 6);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* fields = new QGridLayout;
    // The table gives the order of the rows: caption in column 0, box in column 1.
    const std::pair<const char*, QLineEdit*> rows[] = {{"Onwner Name:", txtOwner_},
                                                       {"Business Name:", txtBName_},
                                                       {"Address:", txtAdd_},
                                                       {"Contacts :", txtContact_}};
    // The loop leaves row at 4, one past the last box; that empty row is the one given the
    // stretch.
    int row = 0;
    for (const auto& [caption, box] : rows) {
        fields->addWidget(new QLabel(QLatin1String(caption)), row, 0);
        fields->addWidget(box, row++, 1);
    }
    fields->setRowStretch(row, 1);  // the boxes stay together at the top beside the logo

    auto* monogram = new QGroupBox(QStringLiteral("Monogram"));
    monogram->setObjectName(QStringLiteral("Frame1"));
    imgMono_->setObjectName(QStringLiteral("ImgMono"));
    // The preview has a fixed size because ShowLogo scales every picture to the label's size.
    imgMono_->setFixedSize(160, 160);
    imgMono_->setAlignment(Qt::AlignCenter);
    imgMono_->setFrameShape(QFrame::StyledPanel);
    auto* browse = Button("Command9", QStringLiteral("Browse"));
    auto* monogramLayout = new QVBoxLayout(monogram);
    monogramLayout->addWidget(imgMono_, 0, Qt::AlignHCenter);
    monogramLayout->addWidget(browse, 0, Qt::AlignHCenter);

    auto* body = new QHBoxLayout;
    body->addLayout(fields);
    body->addSpacing(16);
    body->addWidget(monogram, 0, Qt::AlignTop);

    auto* save = Button("cmdSave", QStringLiteral("Save"));
    auto* close = Button("cmdClose", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto* form = new QWidget;
    // The block is capped at 760 pixels wide. The stretch added below the block keeps it at the
    // top on a tall window.
    form->setMaximumWidth(760);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->addWidget(heading, 0, Qt::AlignHCenter);
    formLayout->addSpacing(12);
    formLayout->addLayout(body);
    formLayout->addSpacing(12);
    formLayout->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();

    connect(save, &QPushButton::clicked, this, &frmInfo::Save);
    connect(close, &QPushButton::clicked, this, &frmInfo::CloseScreen);
    connect(browse, &QPushButton::clicked, this, &frmInfo::Browse);

    // The logo is shown before the text is loaded and handles its own database errors, so a failed
    // text load still leaves the picture visible.
    ShowLogo();
    try {
        // If this call throws, none of the setText calls run and all four boxes stay empty, but
        // the screen still opens.
        const BusinessInfoInput info = LoadBusinessInfoInput(ctx_.db);
        txtOwner_->setText(info.owner);
        txtBName_->setText(info.name);
        txtAdd_->setText(info.address);
        txtContact_->setText(info.contact);
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Company Information"), e.text());
    }
}

bool frmInfo::Save() {
    const BusinessInfoInput input{txtOwner_->text(), txtBName_->text(), txtAdd_->text(), txtContact_->text()};
    // Validation runs before the question, so input that is refused never asks for confirmation.
    if (auto refusal = ValidateBusinessInfo(input)) {
        Messages::Refuse(this, *refusal);
        return false;
    }
    // Answering no returns false and saves nothing.
    if (!Messages::Ask(this, QStringLiteral("Save"), QStringLiteral("Do you want to save these information?"))) return false;
    try {
        SaveBusinessInfo(ctx_.db, ctx_.session, input);
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Save"), e.text());
        return false;
    }
    StatusNote(this, QStringLiteral("Business information saved"));
    return true;
}

void frmInfo::Browse() {
    // Only .jpg and .jpeg files are offered. Cancelling the file dialog returns an empty path, and
    // then nothing changes.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Browse"), QString(),
                                                      QStringLiteral("JPG Files (*.jpg *.jpeg)"));
    if (!path.isEmpty()) UseLogoFile(path);
}

// Returns false for an unreadable file, an empty file, a SaveLogo failure or a database error, and
// true only after the new logo has been stored and shown.
bool frmInfo::UseLogoFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::Error(this, QStringLiteral("Monogram"),
                        QStringLiteral("The picture could not be read.\n%1: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // An empty file is dropped without any message.
    if (bytes.isEmpty()) return false;
    try {
        QString error;
        // SaveLogo gets both the bytes and the source path; on failure it fills error, which is
        // shown to the user.
        if (!SaveLogo(ctx_.db, ctx_.dataDir, bytes, path, &error)) {
            Messages::Error(this, QStringLiteral("Monogram"), QStringLiteral("The picture could not be made the logo.\n%1").arg(error));
            return false;
        }
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Monogram"), e.text());
        return false;
    }
    // The preview is rebuilt from what is now stored, not from the bytes read above.
    ShowLogo();
    StatusNote(this, QStringLiteral("Logo changed"));
    return true;
}

void frmInfo::ShowLogo() {
    // Read through QImage so a replaced file is never served from the pixmap cache. A logo file
    // gone missing is written again from the stored copy.
    QString file;
    try {
        file = RestoreLogoFile(ctx_.db, ctx_.dataDir);
    } catch (const DbError&) {
        file = LogoFile(ctx_.dataDir);  // a failed look-up leaves the picture as the file has it
    }
    // An empty path and a file that cannot be decoded both give a null image, and the preview is
    // then cleared.
    const QImage logo = file.isEmpty() ? QImage() : QImage(file);
    if (logo.isNull()) {
        imgMono_->clear();
        return;
    }
    // The picture keeps its aspect ratio inside 160 by 160; for example, a 320 by 160 image is
    // shown at 160 by 80.
    imgMono_->setPixmap(QPixmap::fromImage(logo.scaled(imgMono_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The call is qualified because an unqualified CloseScreen inside this member would find the
// member itself, not the namespace function.
void frmInfo::CloseScreen() { vantora::CloseScreen(this); }

}  // namespace vantora
