/*
 * The window's download actions: the manual draws download, the three-way choice for start-up and
 * the proxy dialog. Each action runs only while the workspace is idle, and UpdateActions enables
 * them by that flag and checks the current start-up choice. RunDownload shows a wait window whose
 * stop flag and text feed the download request, and StopForClose reaches that window through the
 * pointer kept in wait_. LoadSettings reads the start-up choice, and picking a choice writes it
 * back through WriteSetting.
 */
#include "ui/online/download_actions.h"

#include "app/workspace.h"
#include "core/ini_file.h"
#include "ui/common/form_wait.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_text.h"
#include "ui/online/form_proxy.h"
#include "ui/online/threaded_transport.h"

#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace pelko {
namespace {

// With no one at the screen every question takes its default (Yes): a dead site would be
// asked for again and again.
constexpr int UNATTENDED_RETRIES = 3;

} // namespace

TDownloadActions::TDownloadActions(QWidget* window, Workspace& ws)
    : QObject(window), window_(window), ws_(ws) {
    DrawsDownload =
        MakeAction(this, "DrawsDownload", tr("Загрузка"),
                   tr("Загрузка архива тиражей с сайта лотереи"), QKeySequence(Qt::Key_F3));
    connect(DrawsDownload, &QAction::triggered, this, [this] {
        // Idle is checked again when the action fires, so the F3 shortcut does nothing while
        // another job runs.
        if (ws_.IsIdle()) RunDownload();
    });

    AutoDownloadMenu = new QMenu(tr("Автозагрузка при запуске программы"), window);
    AutoDownloadMenu->setObjectName(QStringLiteral("mnAutoDownload"));
    AutoDownloadEntry = AutoDownloadMenu->menuAction();
    // The group makes the three choices exclusive.
    auto* group = new QActionGroup(this);
    const struct {
        QAction** Action;
        const char* Name;
        const char* Caption;
        const char* Hint;
    } choices[] = {
        {&AutoDownload0, "AutoDownload0", QT_TR_NOOP("По запросу (по умолчанию)"),
         QT_TR_NOOP("Спросить пользователя")},
        {&AutoDownload1, "AutoDownload1", QT_TR_NOOP("Автоматически"),
         QT_TR_NOOP("Автоматическая загрузка тиражей при запуске программы")},
        {&AutoDownload2, "AutoDownload2", QT_TR_NOOP("Отключено"),
         QT_TR_NOOP("Без автоматической загрузки при запуске программы")},
    };
    // The loop index is the value SetDownloadOnStart stores. UpdateActions compares it with
    // START_ASK, START_AUTOMATIC and START_OFF for items 0, 1 and 2.
    for (int value = 0; value < 3; ++value) {
        const auto& c = choices[value];
        *c.Action = MakeOption(this, c.Name, tr(c.Caption), value == downloadOnStart_, tr(c.Hint));
        group->addAction(*c.Action);
        AutoDownloadMenu->addAction(*c.Action);
        connect(*c.Action, &QAction::triggered, this, [this, value] { SetDownloadOnStart(value); });
    }

    EditProxy = MakeAction(this, "EditProxy", tr("Параметры proxy-сервера"));
    connect(EditProxy, &QAction::triggered, this, [this] {
        if (ws_.IsIdle()) EditProxySettings();
    });
}

void TDownloadActions::LoadSettings(const TIniFile& ini, const char* section) {
    const int value = ini.ReadInteger(section, START_KEY, START_ASK);
    // A stored value outside START_ASK..START_OFF falls back to asking.
    downloadOnStart_ = value >= START_ASK && value <= START_OFF ? value : START_ASK;
    UpdateActions(ws_.IsIdle());
}

void TDownloadActions::SetDownloadOnStart(int value) {
    downloadOnStart_ = value;
    // Without a WriteSetting callback the choice holds only for this session.
    if (WriteSetting) WriteSetting(START_KEY, value);
    UpdateActions(ws_.IsIdle());
}

void TDownloadActions::UpdateActions(bool idle) {
    DrawsDownload->setEnabled(idle);
    EditProxy->setEnabled(idle);
    for (QAction* choice : {AutoDownload0, AutoDownload1, AutoDownload2})
        choice->setEnabled(idle);
    AutoDownload0->setChecked(downloadOnStart_ == START_ASK);
    AutoDownload1->setChecked(downloadOnStart_ == START_AUTOMATIC);
    AutoDownload2->setChecked(downloadOnStart_ == START_OFF);
}

TDownloadResult TDownloadActions::RunDownload() {
    auto* wait = new TFormWait(window_);
    // Kept so that StopForClose can ask this window to stop while the download runs.
    wait_ = wait;
    wait->SetText(tr("Загрузка архива тиражей..."));
    wait->show();
    const auto stop = wait->StopFlag();
    TDownloadRequest request;
    request.Transport = ThreadedTransport();
    request.Stop = [stop] { return stop->load(); };
    // The QPointer makes text that arrives after the window is gone be dropped.
    request.WaitText = [wait = QPointer<TFormWait>(wait)](const std::string& text) {
        if (wait) wait->SetText(QStr(text));
    };
    // A nonzero PELKO_UNATTENDED caps the retries; an unset or non-numeric value reads as 0.
    if (qEnvironmentVariableIntValue("PELKO_UNATTENDED") != 0)
        request.RetryLimit = UNATTENDED_RETRIES;
    const TDownloadResult result = pelko::DrawsDownload(ws_, request);
    // The wait window is deleted once the download returns, whatever its result.
    delete wait;
    return result;
}

void TDownloadActions::DownloadAtStartup() {
    if (downloadOnStart_ == START_OFF) return;
    // In ask mode a declined question skips the download.
    if (downloadOnStart_ == START_ASK &&
        !ConfirmBox(window_, tr("Обновить список тиражей?\n\nДля выполнения обновления "
                                "необходимо действующее подключение к сети Интернет.")))
        return;
    RunDownload();
}

void TDownloadActions::StopForClose() {
    if (wait_) wait_->RequestStop();
}

void TDownloadActions::EditProxySettings() {
    // The dialog edits copies, so the workspace changes only when the dialog is accepted.
    TProxy proxy = ws_.Proxy();
    TOnlineSettings online = ws_.Online();
    if (!TFormProxy::Execute(window_, proxy, online)) return;
    ws_.Proxy() = proxy;
    ws_.SaveProxySettings(true);
    ws_.SaveOnlineSettings(online);
}

} // namespace pelko
