/*
 * Builds the three favourites actions for the main window and passes their work on to the
 * workspace. Each handler first checks that the workspace is idle. The manager and reset handlers
 * then change the favourites inside a busy scope and call MethodsChanged so the owner refills its
 * lists. The info handler opens the help of the selected method. The owner must call UpdateActions
 * whenever idleness or the selection changes, because enabling is only computed there. All three
 * callbacks are optional, and each one is tested before it is called.
 */
#include "ui/favourites/favourites_actions.h"

#include "app/workspace.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_text.h"
#include "ui/favourites/form_filter_help.h"
#include "ui/favourites/form_manager.h"

#include <QApplication>

namespace pelko {

TFavouritesActions::TFavouritesActions(QWidget* window, Workspace& ws)
    : QObject(window), window_(window), ws_(ws) {
    FiltersManager = MakeAction(this, "FiltersManager", tr("Избранные статистики"),
                                tr("Настройка списка избранных видов статистики (фильтров)"),
                                QKeySequence(Qt::Key_F7));
    FiltersManager->setIconText(tr("Избранное"));
    FiltersReset = MakeAction(this, "FiltersReset", tr("Все доступные статистики"),
                              tr("Отображать все доступные виды статистики (фильтры)"),
                              QKeySequence(Qt::CTRL | Qt::Key_F7));
    FiltersInfo = MakeAction(this, "FiltersInfo", tr("Описание статистики"),
                             tr("Сведения о выбранном методе расчета статистики"),
                             QKeySequence(Qt::Key_F8));
    connect(FiltersManager, &QAction::triggered, this, &TFavouritesActions::OnManager);
    connect(FiltersReset, &QAction::triggered, this, &TFavouritesActions::OnReset);
    connect(FiltersInfo, &QAction::triggered, this, &TFavouritesActions::OnInfo);
}

void TFavouritesActions::UpdateActions() {
    const bool idle = ws_.IsIdle();
    FiltersManager->setEnabled(idle);
    FiltersReset->setEnabled(idle);
    // Info needs a selected method. An unset SelectedMethod counts as no method, and the
    // std::function is tested before the call so an empty one never throws std::bad_function_call.
    FiltersInfo->setEnabled(idle && SelectedMethod && SelectedMethod());
}

void TFavouritesActions::OnManager() {
    // Execute returns false on Cancel, so nothing is saved and no refresh is sent.
    if (!ws_.IsIdle() || !TFormManager::Execute(window_, ws_)) return;
    // The busy scope marks the workspace busy and shows the wait text until the function returns,
    // which also covers the MethodsChanged refresh below.
    TBusyScope busy(ws_.Busy(), ws_.GetHost(), StdStr(tr("Подождите пожалуйста...")));
    ws_.SaveNamesFile();
    if (MethodsChanged) MethodsChanged();
}

void TFavouritesActions::OnReset() {
    if (!ws_.IsIdle() ||
        !ConfirmBox(window_, tr("Вы действительно хотите сбросить список избранных фильтров?"), false))
        return;
    TBusyScope busy(ws_.Busy(), ws_.GetHost(), StdStr(tr("Подождите пожалуйста...")));
    ws_.ResetFavourites();
    if (MethodsChanged) MethodsChanged();
}

void TFavouritesActions::OnInfo() {
    const TStatMethod* method = SelectedMethod ? SelectedMethod() : nullptr;
    if (!ws_.IsIdle() || !method) return;
    // An unset SettingsFile gives an empty path, and the help window then neither restores nor
    // saves its placement.
    TFormFilterHelp::ShowMethodHelp(window_, *method, SettingsFile ? SettingsFile() : std::filesystem::path());
}

} // namespace pelko
