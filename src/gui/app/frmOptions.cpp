/*
 * Edits the program options on two tabs. Load writes defaults, then fills every control from
 * LoadOptions. Only after that does the constructor connect the change signals, so loading marks
 * nothing. Any later edit sets changed_, and a one-second timer repaints the Save frame in a
 * random colour while changes wait. Save sends ReadControls to SaveOptions in one go. The backup
 * folder (SetLocation) and each affirmation text (SaveAffirmationText) are saved at once by their
 * own buttons and never set the mark. Results leave through softwareIdChanged and
 * backupFolderChanged.
 */
#include "app/frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Session.h"
#include "app/Startup.h"
#include "data/Database.h"
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// Creates a T from the given arguments and sets its object name; for example,
// Named<QPushButton>("cmdSave", caption).
template <typename T, typename... Args>
T* Named(const char* name, Args&&... args) {
    auto* widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A number box changed only with its arrows (or the arrow keys); typing is not accepted.
QSpinBox* ArrowBox(const char* name, int minimum, int maximum) {
    auto* box = Named<QSpinBox>(name);
    box->setRange(minimum, maximum);
    box->setFixedWidth(72);
    // The spin box's own line edit is made read-only, while the arrows still step the value
    // between minimum and maximum.
    if (auto* edit = box->findChild<QLineEdit*>()) edit->setReadOnly(true);
    return box;
}

QPushButton* Button(const char* name, const QString& caption) {
    auto* button = Named<QPushButton>(name, caption);
    button->setMinimumWidth(96);
    return button;
}

// The order matters: the selected index is what is saved as sideMenuGroup and shown again by Load,
// so Main is 0 and Reports is 5.
const QStringList kMenuSections = {QStringLiteral("Main"), QStringLiteral("Add"), QStringLiteral("Deal"),
                                   QStringLiteral("Account"), QStringLiteral("Share Holders"), QStringLiteral("Reports")};
}  // namespace

frmOptions::frmOptions(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));

    auto* tabs = Named<QTabWidget>("SSTab1");
    tabs->addTab(BuildGeneralTab(), QStringLiteral("General Options"));
    tabs->addTab(BuildAffirmationTab(), QStringLiteral("Affirmation"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();

    // Load runs before the connections below, so the values it sets raise no change mark.
    Load();

    const auto mark = [this] { SetChanged(true); };
    connect(txtSoftID_, &QLineEdit::textChanged, this, mark);
    connect(txtMD_, &QSpinBox::valueChanged, this, mark);
    connect(option1_, &QRadioButton::toggled, this, mark);
    connect(option2_, &QRadioButton::toggled, this, mark);
    connect(combo1_, &QComboBox::currentIndexChanged, this, mark);
    // chkGuarantor_ is connected twice: here for the mark, and below to enable txtGDays_.
    for (QCheckBox* check : {check1_, check2_, check3_, chkGuarantor_})
        connect(check, &QCheckBox::toggled, this, mark);
    connect(txtGDays_, &QSpinBox::valueChanged, this, mark);
    connect(chkGuarantor_, &QCheckBox::toggled, txtGDays_, &QWidget::setEnabled);
    connect(txtBdays_, &QSpinBox::valueChanged, this, mark);
    connect(txtADays_, &QSpinBox::valueChanged, this, mark);
    connect(dtp1_, &QTimeEdit::timeChanged, this, mark);
    connect(dtp2_, &QTimeEdit::timeChanged, this, mark);
    connect(check1_, &QCheckBox::toggled, txtBdays_, &QWidget::setEnabled);
    connect(check3_, &QCheckBox::toggled, txtADays_, &QWidget::setEnabled);

    // Flash runs every second for the life of the screen, but it paints only while changed_ is
    // set.
    flashTimer_ = new QTimer(this);
    flashTimer_->setInterval(1000);
    connect(flashTimer_, &QTimer::timeout, this, &frmOptions::Flash);
    flashTimer_->start();
}

QWidget* frmOptions::BuildGeneralTab() {
    auto* group1 = Named<QGroupBox>("Frame1", QStringLiteral("Group 1"));
    auto* grid = new QGridLayout(group1);
    txtSoftID_ = Named<QLineEdit>("txtSoftID");
    txtSoftID_->setMaximumWidth(120);
    LimitToColumn(txtSoftID_, "Sysop", "Valu3");
    txtMD_ = ArrowBox("txtMD", 1, 20);
    option1_ = Named<QRadioButton>("Option1", QStringLiteral("Small Size"));
    option2_ = Named<QRadioButton>("Option2", QStringLiteral("Large Size"));
    auto* sizes = new QWidget;  // keeps the two sizes exclusive of each other only
    auto* sizesLayout = new QHBoxLayout(sizes);
    sizesLayout->setContentsMargins(0, 0, 0, 0);
    sizesLayout->addWidget(option1_);
    sizesLayout->addWidget(option2_);
    sizesLayout->addStretch();
    combo1_ = Named<QComboBox>("Combo1");
    combo1_->setEditable(false);
    combo1_->addItems(kMenuSections);
    combo1_->setMinimumWidth(160);
    txtLoc_ = Named<QLineEdit>("txtLoc");
    // The box is read-only: the folder changes only through Set Location, which saves it straight
    // away.
    txtLoc_->setReadOnly(true);
    txtLoc_->setMinimumWidth(300);
    auto* cmdLoc = Button("cmdLoc", QStringLiteral("Set Location"));
    connect(cmdLoc, &QPushButton::clicked, this, &frmOptions::PickLocation);

    grid->addWidget(new QLabel(QStringLiteral("Software +Customer ID :")), 0, 0);
    grid->addWidget(txtSoftID_, 0, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Maximum Deals Allowed for a single customer at one time:")), 1, 0);
    grid->addWidget(txtMD_, 1, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Receipt Print size:")), 2, 0);
    grid->addWidget(sizes, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("The Left menu section to be open on start :")), 3, 0);
    grid->addWidget(combo1_, 3, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Current Location:")), 4, 0);
    grid->addWidget(txtLoc_, 4, 1);
    grid->addWidget(cmdLoc, 4, 2);
    grid->setColumnStretch(1, 1);

    auto* alerts = Named<QGroupBox>("Frame2", QStringLiteral("Whatsapp Message Alert Setting"));
    auto* alertGrid = new QGridLayout(alerts);
    check1_ = Named<QCheckBox>("Check1", QStringLiteral("Days to send message before due date:"));
    check2_ = Named<QCheckBox>("Check2", QStringLiteral("Send Message on Due Date"));
    check3_ = Named<QCheckBox>("Check3", QStringLiteral("Days to send message after due date:"));
    txtBdays_ = ArrowBox("txtBdays", 0, 30);
    txtADays_ = ArrowBox("txtADays", 0, 30);
    dtp1_ = Named<QTimeEdit>("DTP1");
    dtp2_ = Named<QTimeEdit>("DTP2");
    SetupTimePicker(dtp1_);
    SetupTimePicker(dtp2_);
    auto* times = new QHBoxLayout;
    times->addWidget(dtp1_);
    times->addWidget(new QLabel(QStringLiteral("To:")));
    times->addWidget(dtp2_);
    times->addStretch();
    alertGrid->addWidget(check1_, 0, 0);
    alertGrid->addWidget(txtBdays_, 0, 1, Qt::AlignLeft);
    alertGrid->addWidget(check2_, 1, 0, 1, 2);
    alertGrid->addWidget(check3_, 2, 0);
    alertGrid->addWidget(txtADays_, 2, 1, Qt::AlignLeft);
    // The first guarantor's reminder of an installment long overdue.
    chkGuarantor_ = Named<QCheckBox>("chkGuarantor",
                                     QStringLiteral("Remind the first guarantor when overdue more than (days):"));
    chkGuarantor_->setToolTip(QStringLiteral("One message to the deal's first guarantor, naming the customer, the "
                                             "deal and the amount due, once per installment."));
    txtGDays_ = ArrowBox("txtGDays", 1, 365);
    alertGrid->addWidget(chkGuarantor_, 3, 0);
    alertGrid->addWidget(txtGDays_, 3, 1, Qt::AlignLeft);
    alertGrid->addWidget(new QLabel(QStringLiteral("Message Seding Time: From:")), 4, 0);
    alertGrid->addLayout(times, 4, 1);
    alertGrid->setColumnStretch(1, 1);

    // The Save button sits alone in fraSave_, so only it flashes; Close stays outside the frame.
    fraSave_ = Named<QFrame>("fraSave");
    auto* frameLayout = new QHBoxLayout(fraSave_);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    auto* cmdSave = Button("cmdSave", QStringLiteral("Save"));
    frameLayout->addWidget(cmdSave);
    auto* close = Button("WanButton1", QStringLiteral("Close"));
    connect(cmdSave, &QPushButton::clicked, this, &frmOptions::Save);
    connect(close, &QPushButton::clicked, this, &frmOptions::CloseScreen);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fraSave_);
    buttons->addWidget(close);

    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(group1);
    layout->addWidget(alerts);
    layout->addLayout(buttons);
    layout->addStretch();
    return tab;
}

QWidget* frmOptions::BuildAffirmationTab() {
    txtCAff_ = Named<QPlainTextEdit>("txtCAff");
    txtGAff_ = Named<QPlainTextEdit>("txtGAff");
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    struct Box { QPlainTextEdit* box; const char* title; const char* save; const char* clear; Affirmation which; };
    // The customer box goes in column 0 and the guarantor box in column 1, each with its own Save
    // and Clear wired by the same loop.
    const Box boxes[] = {{txtCAff_, "Customer Affirmation", "cmdSave1", "cmdClear2", Affirmation::Customer},
                         {txtGAff_, "Guarantor Affirmation", "cmdSave2", "cmdClear1", Affirmation::Guarantor}};
    int column = 0;
    for (const Box& b : boxes) {
        auto* save = Button(b.save, QStringLiteral("Save"));
        auto* clear = Button(b.clear, QStringLiteral("Clear"));
        QPlainTextEdit* box = b.box;
        const Affirmation which = b.which;
        // box and which are captured by value, so each Save button saves its own box.
        connect(save, &QPushButton::clicked, this, [this, which, box] { SaveAffirmationText(which, box); });
        connect(clear, &QPushButton::clicked, this, [box] {
            // Clear only empties the box; the stored text changes only when Save is pressed.
            box->clear();
            box->setFocus();
        });
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(save);
        row->addWidget(clear);
        grid->addWidget(new QLabel(QLatin1String(b.title)), 0, column);
        grid->addWidget(box, 1, column);
        grid->addLayout(row, 2, column);
        ++column;
    }
    auto* close = Button("WanButton2", QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &frmOptions::CloseScreen);
    // Close sits under the guarantor column, in row 3.
    grid->addWidget(close, 3, 1, Qt::AlignRight);
    return tab;
}

void frmOptions::Load() {
    try {
        // Defaults are written before reading, with DefaultBackupFolder as the backup folder's
        // default.
        WriteOptionDefaults(ctx_.db, DefaultBackupFolder());
        const OptionsValues v = LoadOptions(ctx_.db);
        txtCAff_->setPlainText(v.customerAffirmation);
        txtGAff_->setPlainText(v.guarantorAffirmation);
        txtMD_->setValue(v.maxRunningDeals);
        txtSoftID_->setText(v.softwareId);
        (v.largeReceipt ? option2_ : option1_)->setChecked(true);
        // The index is clamped into 0..5, so a stored 9 selects Reports and a stored -1 selects
        // Main.
        combo1_->setCurrentIndex(qBound(0, v.sideMenuGroup, static_cast<int>(kMenuSections.size()) - 1));
        txtLoc_->setText(v.backupFolder);
        check1_->setChecked(v.remindBefore);
        check2_->setChecked(v.remindOnDue);
        check3_->setChecked(v.remindAfter);
        txtBdays_->setValue(v.daysBefore);
        txtADays_->setValue(v.daysAfter);
        chkGuarantor_->setChecked(v.remindGuarantor);
        txtGDays_->setValue(v.guarantorDays);
        dtp1_->setTime(v.sendFrom);
        dtp2_->setTime(v.sendTo);
    } catch (const DbError& e) {
        // On a database error, the controls keep whatever they held before.
        Messages::Error(this, QStringLiteral("Options"), e.text());
    }
    // This is done outside the try, so the day boxes follow their check boxes even after an error.
    txtBdays_->setEnabled(check1_->isChecked());
    txtADays_->setEnabled(check3_->isChecked());
    txtGDays_->setEnabled(chkGuarantor_->isChecked());
    // Clears any mark and repaints the frame at once.
    SetChanged(false);
}

OptionsValues frmOptions::ReadControls() const {
    OptionsValues v;
    v.softwareId = txtSoftID_->text();
    v.maxRunningDeals = txtMD_->value();
    // The receipt is large unless Small Size is checked, so with neither radio button checked it
    // counts as large.
    v.largeReceipt = !option1_->isChecked();
    v.sideMenuGroup = combo1_->currentIndex();
    v.backupFolder = txtLoc_->text();
    v.remindBefore = check1_->isChecked();
    v.remindOnDue = check2_->isChecked();
    v.remindAfter = check3_->isChecked();
    v.daysBefore = txtBdays_->value();
    v.daysAfter = txtADays_->value();
    v.remindGuarantor = chkGuarantor_->isChecked();
    v.guarantorDays = txtGDays_->value();
    v.sendFrom = dtp1_->time();
    v.sendTo = dtp2_->time();
    return v;
}

void frmOptions::Save() {
    // Without a mark, nothing is asked or written.
    if (!changed_) {
        Messages::Info(this, QStringLiteral("No Change"), QStringLiteral("No Changes to save."));
        return;
    }
    if (!Messages::Ask(this, QStringLiteral("Save?"), QStringLiteral("Do you want to save these changes?"))) return;
    std::optional<Refusal> refusal;
    try {
        // SaveOptions returns a refusal rather than throwing when it turns a value down. A DbError
        // returns early and leaves the mark set.
        refusal = SaveOptions(ctx_.db, ctx_.session, ReadControls());
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Options"), e.text());
        return;
    }
    // This signal is emitted even when a refusal follows, carrying the software ID the session now
    // holds.
    emit softwareIdChanged(ctx_.session.softwareId);
    if (refusal) {
        Messages::Refuse(this, *refusal);  // the times stay unsaved, so the mark stays
        return;
    }
    SetChanged(false);
    StatusNote(this, QStringLiteral("Options saved"));
}

void frmOptions::PickLocation() {
    // The dialog opens at the current folder, or at the default one when none is set. A cancelled
    // dialog returns an empty string, and nothing changes.
    const QString current = txtLoc_->text().isEmpty() ? DefaultBackupFolder() : txtLoc_->text();
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Set Location"), current);
    if (!folder.isEmpty()) SetLocation(folder);
}

void frmOptions::SetLocation(const QString& folder) {
    // The folder is kept the way a file picked inside it names it: with its trailing separator.
    const QString withSeparator = FolderOfPickedFile(QDir(folder).filePath(QStringLiteral("ABC.accdb")));
    try {
        // A refusal or a database error returns before the text box, the status note and the
        // signal are touched.
        if (auto refusal = SaveBackupFolder(ctx_.db, withSeparator)) {
            Messages::Refuse(this, *refusal);
            return;
        }
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Set Location"), e.text());
        return;
    }
    txtLoc_->setText(withSeparator);
    StatusNote(this, QStringLiteral("Backups go to %1").arg(withSeparator));
    // The signal is emitted only after the folder has been stored.
    emit backupFolderChanged(withSeparator);
}

void frmOptions::SaveAffirmationText(Affirmation which, QPlainTextEdit* box) {
    try {
        // The text is saved at once, apart from changed_, so the General tab's mark is unaffected.
        if (auto refusal = SaveAffirmation(ctx_.db, which, box->toPlainText()))
            Messages::Refuse(this, *refusal);
        else
            StatusNote(this, which == Affirmation::Customer
                                 ? QStringLiteral("Customer affirmation saved")
                                 : QStringLiteral("Guarantor affirmation saved"));
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Affirmation"), e.text());
    }
}

void frmOptions::SetChanged(bool changed) {
    changed_ = changed;
    // Flash is called directly, so the frame shows the new state without waiting up to a second
    // for the timer.
    Flash();
}

void frmOptions::Flash() {
    // Without unsaved changes the frame paints nothing, so it shows the background behind it.
    fraSave_->setAutoFillBackground(changed_);
    if (!changed_) return;
    auto* random = QRandomGenerator::global();
    QPalette colours = fraSave_->palette();
    // bounded(256) gives each channel a value from 0 to 255, so the colour changes on every tick.
    colours.setColor(QPalette::Window, QColor(random->bounded(256), random->bounded(256), random->bounded(256)));
    fraSave_->setPalette(colours);
}

// The qualified call reaches the free CloseScreen helper rather than this member, which would call
// itself.
void frmOptions::CloseScreen() { vantora::CloseScreen(this); }

}  // namespace vantora
