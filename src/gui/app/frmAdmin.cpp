/*
 * Gives the administrator one screen over the users and their rights, locked until the admin
 * password is verified. Locked, the Users tab shows only a password row; AdminLogin reveals the
 * users group and the rights and password tabs. Users are listed in a grid filtered by status and
 * edited in the boxes beside it, while the rights tab shows the tree of one user picked from a
 * combo of active users. treeUser_ records whose rights the tree holds, set only once they have
 * loaded, and FillUsers, ChooseRightsUser and SaveRights check it so one user's ticks are never
 * saved for another.
 */
#include "app/frmAdmin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Login.h"
#include "app/RightKeys.h"
#include "app/Session.h"
#include "app/Users.h"
#include "common/TextNumbers.h"
#include "data/DataAccess.h"
#include "data/Database.h"
#include "widgets/ColumnLimits.h"
#include "widgets/EntryHelpers.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

namespace vantora {
namespace {

// Sets the object name and hands the widget back, so a widget can be created, named and stored in
// one expression.
template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit* SecretBox(QWidget* parent, const char* name) {
    auto* box = Named(new QLineEdit(parent), name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// Item data role under which each tree node keeps its right key; ChooseRightsUser matches against
// it and SaveRights collects it.
const int kKeyRole = Qt::UserRole + 1;

}  // namespace

// The order matters: the tabs create the widgets, and BuildTree must fill the tree before
// FillUsers, because FillUsers ends in ChooseRightsUser ticking nodes. A database error while
// loading is shown, and the screen still opens locked.
frmAdmin::frmAdmin(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmAdmin"));
    setWindowTitle(QStringLiteral("Administraotr"));
    tabs_ = Named(new QTabWidget(this), "SSTab1");
    tabs_->addTab(BuildUsersTab(), QStringLiteral("Admin Login and User"));
    tabs_->addTab(BuildRightsTab(), QStringLiteral("User Rights"));
    tabs_->addTab(BuildPasswordTab(), QStringLiteral("Change Admin Password"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    BuildTree();
    try {
        ClearUser();
        FillUsers();
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Administraotr"), e.text());
    }
    SetUnlocked(false);
    tabs_->setCurrentIndex(0);
}

QWidget* frmAdmin::BuildUsersTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* login = Named(new QGroupBox(QStringLiteral("Login"), page), "Frame1");
    auto* loginRow = new QHBoxLayout(login);
    loginRow->addWidget(new QLabel(QStringLiteral("Enter Admin Passsword"), login));
    adminPw_ = SecretBox(login, "Text1");
    loginRow->addWidget(adminPw_);
    auto* loginButton = Named(new QPushButton(QStringLiteral("Login"), login), "cmdLogin");
    auto* close = Named(new QPushButton(QStringLiteral("Close"), login), "cmdClose");
    loginRow->addWidget(loginButton);
    loginRow->addWidget(close);
    // Locked, the screen is this one row at the top; unlocked, the users fill the rest.
    login->setMaximumWidth(720);
    layout->addWidget(login, 0, Qt::AlignLeft);

    users_ = Named(new QGroupBox(QStringLiteral("Users"), page), "Frame3");
    auto* usersLayout = new QHBoxLayout(users_);
    auto* form = new QFormLayout;
    number_ = Named(new QLineEdit(users_), "Text2");
    number_->setReadOnly(true);
    name_ = Named(new QLineEdit(users_), "Text3");
    LimitToColumn(name_, "USR", "UName");
    password_ = SecretBox(users_, "Text6");
    auto* see = Named(new QCheckBox(QStringLiteral("See Characters"), users_), "Check21");
    active_ = Named(new QCheckBox(QStringLiteral("Is Active"), users_), "Check1");
    form->addRow(QStringLiteral("SNO:"), number_);
    form->addRow(QStringLiteral("User Name:"), name_);
    form->addRow(QStringLiteral("Password:"), password_);
    form->addRow(QString(), see);
    form->addRow(QString(), active_);
    auto* buttons = new QHBoxLayout;
    auto* save = Named(new QPushButton(QStringLiteral("Save"), users_), "Command3");
    auto* remove = Named(new QPushButton(QStringLiteral("Delete"), users_), "Command5");
    auto* clear = Named(new QPushButton(QStringLiteral("Clear"), users_), "Command4");
    buttons->addWidget(save);
    buttons->addWidget(remove);
    buttons->addWidget(clear);
    form->addRow(buttons);
    activeOnly_ = Named(new QRadioButton(QStringLiteral("Active Only"), users_), "Option1");
    nonActive_ = Named(new QRadioButton(QStringLiteral("Non Active"), users_), "Option2");
    auto* all = Named(new QRadioButton(QStringLiteral("All Status"), users_), "Option3");
    activeOnly_->setChecked(true);
    auto* filters = new QHBoxLayout;
    filters->addWidget(activeOnly_);
    filters->addWidget(nonActive_);
    filters->addWidget(all);
    form->addRow(filters);
    usersLayout->addLayout(form);
    grid_ = Named(new Grid(users_), "GRD");
    grid_->SetColumnWidthsTwips({0, 600, 5450});
    usersLayout->addWidget(grid_, 1);
    layout->addWidget(users_, 1);
    layout->addStretch();

    connect(adminPw_, &QLineEdit::returnPressed, this, &frmAdmin::AdminLogin);
    connect(loginButton, &QPushButton::clicked, this, &frmAdmin::AdminLogin);
    connect(close, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    EnterMovesNext({name_, password_}, active_);
    connect(see, &QCheckBox::toggled, password_, [this](bool on) { password_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    connect(save, &QPushButton::clicked, this, &frmAdmin::SaveUser);
    connect(remove, &QPushButton::clicked, this, &frmAdmin::DeleteUser);
    connect(clear, &QPushButton::clicked, this, &frmAdmin::ClearUser);
    // toggled fires for the button turned off as well as the one turned on; the check refills the
    // grid once per change.
    for (QRadioButton* option : {activeOnly_, nonActive_, all})
        connect(option, &QRadioButton::toggled, this, [this](bool on) { if (on) FillUsers(); });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { LoadUserFromGrid(index.row()); });
    return page;
}

QWidget* frmAdmin::BuildRightsTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("User Name:"), page));
    rightsUser_ = Named(new QComboBox(page), "Combo1");
    rightsUser_->setMinimumWidth(240);
    top->addWidget(rightsUser_);
    allRights_ = Named(new QCheckBox(QStringLiteral("All Rights"), page), "Check2");
    top->addWidget(allRights_);
    top->addStretch();
    layout->addLayout(top);
    tree_ = Named(new QTreeWidget(page), "TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    layout->addWidget(tree_, 1);
    auto* buttons = new QHBoxLayout;
    auto* save = Named(new QPushButton(QStringLiteral("Save Rights"), page), "cmdSave");
    auto* close = Named(new QPushButton(QStringLiteral("Close"), page), "WanButton1");
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Every change of the chosen user reloads the tree from the database, dropping ticks not yet
    // saved.
    connect(rightsUser_, &QComboBox::currentIndexChanged, this, &frmAdmin::ChooseRightsUser);
    // clicked, not toggled, so only the user's own click ticks or clears every node, parents and
    // leaves alike.
    connect(allRights_, &QCheckBox::clicked, this, [this](bool on) {
        for (QTreeWidgetItem* node : AllNodes()) node->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
    connect(save, &QPushButton::clicked, this, &frmAdmin::SaveRights);
    connect(close, &QPushButton::clicked, this, [this] { CloseScreen(this); });
    return page;
}

QWidget* frmAdmin::BuildPasswordTab() {
    auto* page = new QWidget(this);
    auto* box = new QWidget(page);  // the boxes keep a password's width, at the top left
    box->setMaximumWidth(480);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
    pageLayout->addStretch();
    auto* form = new QFormLayout(box);
    // Created on the page, but the form layout reparents each box to the inner widget that holds
    // it.
    previous_ = SecretBox(page, "Text7");
    fresh_ = SecretBox(page, "Text8");
    confirm_ = SecretBox(page, "Text9");
    form->addRow(QStringLiteral("Previous Password:"), previous_);
    form->addRow(QStringLiteral("New Password:"), fresh_);
    form->addRow(QStringLiteral("Confirm Password :"), confirm_);
    auto* save = Named(new QPushButton(QStringLiteral("Save"), page), "Command6");
    auto* clear = Named(new QPushButton(QStringLiteral("Clear"), page), "Command7");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(clear);
    buttons->addStretch();
    form->addRow(buttons);
    EnterMovesNext({previous_, fresh_, confirm_}, save);
    connect(save, &QPushButton::clicked, this, &frmAdmin::ChangeAdminPassword);
    connect(clear, &QPushButton::clicked, this, [this] {
        previous_->clear();
        fresh_->clear();
        confirm_->clear();
        previous_->setFocus();
    });
    return page;
}

// Rebuilds the tree from RightTree(), leaving out workers-only nodes unless the software id is 1.
// A child is hung under the item stored for its parent's key, so each parent has to come before
// its children in RightTree().
void frmAdmin::BuildTree() {
    tree_->clear();
    QHash<QString, QTreeWidgetItem*> byKey;
    for (const RightNode& node : RightTree()) {
        if (node.workersOnly && ctx_.session.softwareId != 1) continue;
        const QString parentKey = QLatin1String(node.parent);
        QTreeWidgetItem* item = parentKey.isEmpty() ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(byKey.value(parentKey));
        item->setText(0, QLatin1String(node.caption));
        item->setData(0, kKeyRole, QLatin1String(node.key));
        // Auto-tristate is removed so a parent's check stays its own and does not follow its
        // children.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
        item->setCheckState(0, Qt::Unchecked);
        if (parentKey.isEmpty()) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        }
        byKey.insert(QLatin1String(node.key), item);
    }
    // Every top-level node except the one keyed RPT opens, and so do the direct children of each
    // top-level node.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree_->topLevelItem(i);
        top->setExpanded(top->data(0, kKeyRole).toString() != QLatin1String("RPT"));
        for (int c = 0; c < top->childCount(); ++c) top->child(c)->setExpanded(true);
    }
}

// Walks the tree breadth first: all top-level nodes, then their children level by level. With tops
// A and B and a child a1 under A, the order is A, B, a1.
QList<QTreeWidgetItem*> frmAdmin::AllNodes() const {
    QList<QTreeWidgetItem*> nodes;
    QList<QTreeWidgetItem*> pending;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) pending << tree_->topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem* node = pending.takeFirst();
        nodes << node;
        for (int c = 0; c < node->childCount(); ++c) pending << node->child(c);
    }
    return nodes;
}

// Tabs 1 and 2 are the rights and password tabs, in the order the constructor added them.
void frmAdmin::SetUnlocked(bool unlocked) {
    users_->setVisible(unlocked);
    tabs_->setTabVisible(1, unlocked);
    tabs_->setTabVisible(2, unlocked);
}

void frmAdmin::AdminLogin() {
    if (VerifyAdministratorPassword(ctx_.db, adminPw_->text())) {
        SetUnlocked(true);
        return;
    }
    // A failed attempt locks the screen again, even when an earlier login had unlocked it.
    SetUnlocked(false);
    Messages::Error(this, QStringLiteral("Login"), QStringLiteral("Password Invalid. Can not login"));
}

// The status filter comes from whichever radio button is checked, with All Status as the fallback.
void frmAdmin::FillUsers() {
    const UserFilter filter = activeOnly_->isChecked() ? UserFilter::ActiveOnly
                              : nonActive_->isChecked() ? UserFilter::NonActive
                                                        : UserFilter::All;
    grid_->Fill(ctx_.db, UsersGridSql(filter));
    // The list keeps the user it showed while he is still listed, and the tree his unsaved ticks;
    // otherwise the tree shows the rights of whoever the list shows now.
    const qint64 shown = treeUser_;
    {
        // Signals are blocked while the combo is refilled and reselected, so the intermediate
        // index changes do not reload the tree.
        const QSignalBlocker quiet(rightsUser_);
        FillCombo(rightsUser_, FillList(ctx_.db, ActiveUsersListSql(), {}, true, false));
        for (int i = 0; i < rightsUser_->count(); ++i)
            if (ListedUser(i) == shown) rightsUser_->setCurrentIndex(i);
    }
    // Example: the tree holds user 7, still listed, so the combo returns to 7 and the unsaved
    // ticks stay. If 7 is gone, or no user was loaded, the tree loads the rights of the current
    // entry.
    if (shown == 0 || ListedUser(rightsUser_->currentIndex()) != shown) ChooseRightsUser(rightsUser_->currentIndex());
}

// Returns 0 for an index outside the combo, including -1 on an empty one; 0 stands for no user
// throughout this screen.
qint64 frmAdmin::ListedUser(int index) const {
    if (index < 0 || index >= rightsUser_->count()) return 0;
    return LeadingInt(ListItemSecond(rightsUser_->itemText(index)));
}

// Readies the boxes for a new user: the number NextNumber gives for USR's UID column, empty name
// and password, and Active ticked.
void frmAdmin::ClearUser() {
    number_->setText(QString::number(NextNumber(ctx_.db, QStringLiteral("USR"), QStringLiteral("UID"))));
    name_->clear();
    password_->clear();
    active_->setChecked(true);
}

// A negative row is ignored. Active is ticked unless the grid's cell holds exactly "0".
void frmAdmin::LoadUserFromGrid(int row) {
    if (row < 0) return;
    number_->setText(grid_->Cell(row, 1));
    name_->setText(grid_->Cell(row, 2));
    password_->clear();  // only a hash is kept: an empty box keeps the password
    active_->setChecked(grid_->Cell(row, 3) != QLatin1String("0"));
}

void frmAdmin::SaveUser() {
    try {
        SavedUser saved;
        // Qualified because the member SaveUser hides the free function. A returned refusal is
        // shown and nothing else changes.
        if (const auto refusal = vantora::SaveUser(ctx_.db, {number_->text(), name_->text(), password_->text(), active_->isChecked()}, &saved)) {
            Messages::Refuse(this, *refusal);
            return;
        }
        // The box shows the uid the save reports, and the password box is emptied so a hash never
        // sits in it.
        number_->setText(QString::number(saved.uid));
        password_->clear();
        StatusNote(this, QStringLiteral("User %1 saved").arg(saved.uid));
        FillUsers();
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Save"), e.text());
    }
}

void frmAdmin::DeleteUser() {
    if (!Messages::Ask(this, QStringLiteral("Delete"), QStringLiteral("Are you sure to delete this user?"))) return;
    try {
        // The uid is read from the number box, so deleting right after Clear targets the number
        // NextNumber gave.
        const qint64 uid = LeadingInt(number_->text());
        vantora::DeleteUser(ctx_.db, uid);
        StatusNote(this, QStringLiteral("User %1 deleted").arg(uid));
        // The refill also reloads the tree when the deleted user was the one it held.
        ClearUser();
        FillUsers();
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Delete"), e.text());
    }
}

// Every node is cleared and treeUser_ reset before loading, so an empty choice or a failed load
// leaves an empty tree that SaveRights will not save.
void frmAdmin::ChooseRightsUser(int index) {
    const qint64 uid = ListedUser(index);
    for (QTreeWidgetItem* node : AllNodes()) node->setCheckState(0, Qt::Unchecked);
    treeUser_ = 0;
    if (uid == 0) return;
    try {
        const QStringList keys = UserRightKeys(ctx_.db, uid);
        for (QTreeWidgetItem* node : AllNodes()) {
            // Keys from the database match the node keys without regard to case.
            if (keys.contains(node->data(0, kKeyRole).toString(), Qt::CaseInsensitive)) node->setCheckState(0, Qt::Checked);
        }
        // Set only after all ticks are applied, so treeUser_ never names a user whose rights are
        // half loaded.
        treeUser_ = uid;
    } catch (const DbError& e) {
        for (QTreeWidgetItem* node : AllNodes()) node->setCheckState(0, Qt::Unchecked);
        Messages::Error(this, QStringLiteral("User Rights"), e.text());
    }
}

void frmAdmin::SaveRights() {
    // The tree holds the rights of one user, the one the list shows; without him nothing is saved.
    const qint64 uid = treeUser_;
    // Nothing is saved when the tree holds no user or the combo has moved away from the user whose
    // rights it holds.
    if (uid == 0 || uid != ListedUser(rightsUser_->currentIndex())) return;
    if (!Messages::Ask(this, QStringLiteral("Save Rights"), QStringLiteral("Do you want to save the changes to the user rights?"))) return;
    QStringList shown;
    QStringList ticked;
    for (QTreeWidgetItem* node : AllNodes()) {
        // Only leaves are collected: shown gets every leaf key the tree offers and ticked the
        // checked ones, so parent ticks and left-out workers-only rights are never passed to
        // SaveUserRights.
        if (node->childCount() != 0) continue;
        shown << node->data(0, kKeyRole).toString();
        if (node->checkState(0) == Qt::Checked) ticked << shown.last();
    }
    try {
        SaveUserRights(ctx_.db, uid, shown, ticked);
        // With someone logged in, the session's rights are loaded again right after the save.
        if (ctx_.session.isLoggedIn) LoadUserRights(ctx_.db, ctx_.session);
        StatusNote(this, QStringLiteral("Rights of user %1 saved").arg(uid));
    } catch (const DbError& e) {
        Messages::Error(this, QStringLiteral("Save Rights"), e.text());
    }
}

// A refusal is shown and nothing else happens; on success the three boxes keep their text.
void frmAdmin::ChangeAdminPassword() {
    if (const auto refusal = vantora::ChangeAdminPassword(ctx_.db, previous_->text(), fresh_->text(), confirm_->text())) {
        Messages::Refuse(this, *refusal);
        return;
    }
    Messages::Info(this, QStringLiteral("Login"), QStringLiteral("Login Changed"));
}

}  // namespace vantora
