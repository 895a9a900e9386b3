/*
 * Shows the restore dialog. After the administrator password is verified, it lists the backups
 * found in the configured backup folder and puts the chosen one in place of the database. FillList
 * keeps files_ and the table rows in the same order, and UpdateButtons and RestoreChosen both
 * check the selected row against files_. The restore runs through ProgressWindowRunner on its own
 * connection. Afterwards the screens' connection is reopened and restored is emitted so the
 * program can end.
 */
#include "backup/frmRestore.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Login.h"
#include "backup/BackupCommands.h"
#include "backup/BackupError.h"
#include "backup/Restore.h"
#include "data/Database.h"
#include "data/OwnConnection.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

const QString kTitle = QStringLiteral("Restore");

// Below 1 MiB the size is in whole KB rounded up: 1500 bytes give (1500+1023)/1024 = 2 KB, and 0
// bytes give 0 KB. From 1 MiB on it is MB with one decimal, so 1,572,864 bytes give 1.5 MB.
QString SizeText(qint64 bytes) {
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
    return QStringLiteral("%1 MB").arg(static_cast<double>(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

QString WhenText(const QDateTime& when) {
    // The format is day, short month name and year, then two spaces, then the 12-hour time with AM
    // or PM.
    return when.toString(QStringLiteral("dd-MMM-yyyy  hh:mm AP"));
}

}  // namespace

frmRestore::frmRestore(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(QStringLiteral("Restore Data from a Backup"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(620, 420);
    auto* layout = new QVBoxLayout(this);

    auto* security = new QGroupBox(QStringLiteral("Security"), this);
    security->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(security);
    row->addWidget(new QLabel(QStringLiteral("Enter Admin Password"), security));
    password_ = new QLineEdit(security);
    password_->setObjectName(QStringLiteral("txtAdminPW"));
    password_->setEchoMode(QLineEdit::Password);
    row->addWidget(password_, 1);
    auto* login = new QPushButton(QStringLiteral("Login"), security);
    login->setObjectName(QStringLiteral("cmdLogin"));
    row->addWidget(login);
    layout->addWidget(security);

    folder_ = new QLabel(this);
    folder_->setObjectName(QStringLiteral("lblFolder"));
    layout->addWidget(folder_);
    list_ = new QTableWidget(0, 3, this);
    list_->setObjectName(QStringLiteral("grdBackups"));
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("Made on"), QStringLiteral("Size"), QStringLiteral("File")});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(list_, 1);

    restore_ = new QPushButton(QStringLiteral("Restore"), this);
    restore_->setObjectName(QStringLiteral("cmdRestore"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(restore_);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Enter in the password box logs in, and no button of the dialog takes it as well.
    for (QPushButton* button : {login, restore_, close}) button->setAutoDefault(false);
    connect(password_, &QLineEdit::returnPressed, this, &frmRestore::Login);
    connect(login, &QPushButton::clicked, this, &frmRestore::Login);
    connect(list_, &QTableWidget::itemSelectionChanged, this, &frmRestore::UpdateButtons);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { RestoreChosen(); });
    connect(restore_, &QPushButton::clicked, this, &frmRestore::RestoreChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The list stays disabled and Restore stays greyed until a login succeeds.
    list_->setEnabled(false);
    UpdateButtons();
}

void frmRestore::Login() {
    bool matches = false;
    try {
        matches = VerifyAdministratorPassword(ctx_.db, password_->text());
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Login"), e.text());
        // A database error leaves the unlocked state and the list as they were.
        return;
    }
    unlocked_ = matches;
    list_->setEnabled(matches);
    if (!matches) {
        // A wrong password also drops any list shown after an earlier right one, so nothing can be
        // restored until the next successful login.
        files_.clear();
        list_->setRowCount(0);
        folder_->clear();
        UpdateButtons();
        Messages::Error(this, QStringLiteral("Login"),
                        QStringLiteral("Password Invalid. Can not login"));
        // The typed text is selected so the next try replaces it.
        password_->selectAll();
        password_->setFocus();
        return;
    }
    FillList();
    list_->setFocus();
}

void frmRestore::FillList() {
    QString folder;
    try {
        // A relative folder setting is made absolute against the process's current directory.
        folder = QDir(BackupFolderSetting(ctx_.db)).absolutePath();
    } catch (const DbError& e) {
        Messages::Error(this, kTitle, e.text());
        return;
    }
    // Rows follow the order ListBackups returns, so row r always describes files_[r], which the
    // row checks rely on.
    files_ = ListBackups(folder);
    folder_->setText(QStringLiteral("Backups in %1").arg(QDir::toNativeSeparators(folder)));
    list_->setRowCount(static_cast<int>(files_.size()));
    for (int r = 0; r < files_.size(); ++r) {
        const BackupFile& file = files_[r];
        auto* size = new QTableWidgetItem(SizeText(file.size));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        list_->setItem(r, 0, new QTableWidgetItem(WhenText(file.made)));
        list_->setItem(r, 1, size);
        list_->setItem(r, 2, new QTableWidgetItem(file.name));
    }
    // The first backup is preselected so Restore is ready at once whenever any backups exist.
    if (!files_.isEmpty()) list_->selectRow(0);
    UpdateButtons();
}

void frmRestore::UpdateButtons() {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    // The bound on the row keeps a selection beyond the end of files_ from enabling Restore.
    restore_->setEnabled(unlocked_ && !rows.isEmpty() && rows.first().row() < files_.size());
}

void frmRestore::RestoreChosen() {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (!unlocked_ || rows.isEmpty() || rows.first().row() >= files_.size()) return;
    // The row was checked above against files_, so this index is in range.
    const BackupFile file = files_[rows.first().row()];
    const QString question =
        QStringLiteral(
            "Do you want to replace the database with this backup?\n%1, made on %2\n\nThe database "
            "as it is now is kept in the backup folder first.")
            .arg(file.name, WhenText(file.made));
    if (!Messages::Ask(this, kTitle, question)) return;

    RestoreResult result;
    try {
        const ConnectionSpec connection = ctx_.db.connection();
        const QString dataDir = ctx_.dataDir;
        // Everything the worker needs is copied into locals first and captured by reference. This
        // holds because the runner returns only after the work ends.
        ProgressWindowRunner(this, kTitle, QStringLiteral("Checking the backup..."))(
            [&](const ProgressFn& progress) {
                WithOwnConnection(connection, [&](Database& db) {
                    result = RestoreBackup(db, file.path,
                                           {dataDir, QDateTime::currentDateTime(),
                                            connection.busyTimeoutMs, progress});
                });
            });
    } catch (const BackupError& e) {
        Messages::Refuse(this, e.refusal());
        // After a refusal or an error, the list is read again from the folder so it shows what is
        // there now.
        FillList();
        return;
    } catch (const DbError& e) {
        Messages::Error(this, kTitle, e.text());
        FillList();
        return;
    }
    // The screens' connection works on the restored database from here on.
    try {
        // A failed reopen is reported but does not stop the success note or the end of the
        // program, since the restore itself is done.
        ctx_.db.Reopen();
    } catch (const DbError& e) {
        Messages::Error(this, kTitle, e.text());
    }
    Messages::Info(this, kTitle,
                   QStringLiteral("The backup made on %1 is in place.\nThe database as it was is "
                                  "kept as\n%2\n\nVantora closes "
                                  "now: start it again to work on the restored data.")
                       .arg(WhenText(file.made), QDir::toNativeSeparators(result.keptAs)));
    // restored is emitted before accept closes the dialog as accepted.
    emit restored();
    accept();
}

}  // namespace vantora
