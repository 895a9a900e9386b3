#pragma once

#include <QWidget>

#include "app/AppContext.h"

namespace vantora {

// The About box: the program version and the business name.
class frmAboutUs : public QWidget {
    Q_OBJECT
public:
    explicit frmAboutUs(AppContext& ctx, QWidget* parent = nullptr);

private:
    void CloseScreen();
};

}  // namespace vantora
