/*
 * Declares the administrator screen: a widget that builds three tab pages, for users, rights and
 * the password, into tabs_. It keeps its controls as members so that the public actions can read
 * them and write to them. The shared AppContext is held by reference, so it must outlive the
 * widget.
 */
#pragma once

#include <QWidget>

#include "app/AppContext.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantora {

class Grid;

// Users and their rights, behind the administrator password.
class frmAdmin : public QWidget {
    Q_OBJECT
public:
    explicit frmAdmin(AppContext& ctx, QWidget* parent = nullptr);

    void AdminLogin();
    void SaveUser();
    void DeleteUser();
    void ClearUser();
    void LoadUserFromGrid(int row);
    void ChooseRightsUser(int index);
    void SaveRights();
    void ChangeAdminPassword();

private:
    QWidget* BuildUsersTab();
    QWidget* BuildRightsTab();
    QWidget* BuildPasswordTab();
    void BuildTree();
    void FillUsers();
    void SetUnlocked(bool unlocked);
    QList<QTreeWidgetItem*> AllNodes() const;
    qint64 ListedUser(int index) const;

    AppContext& ctx_;
    QTabWidget* tabs_;
    QLineEdit* adminPw_;
    QGroupBox* users_;
    QLineEdit* number_;
    QLineEdit* name_;
    QLineEdit* password_;
    QCheckBox* active_;
    QRadioButton* activeOnly_;
    QRadioButton* nonActive_;
    Grid* grid_;
    QComboBox* rightsUser_;
    QTreeWidget* tree_;
    qint64 treeUser_ = 0;  // the user whose rights the tree shows; 0 when none
    QCheckBox* allRights_;
    QLineEdit* previous_;
    QLineEdit* fresh_;
    QLineEdit* confirm_;
};

}  // namespace vantora
