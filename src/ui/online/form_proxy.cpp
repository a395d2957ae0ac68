/*
 * The proxy dialog offers three radio buttons (no proxy, automatic search, a manual server), the
 * manual server's fields, and the addresses of the draws site, the proxy list service and the CA
 * file. The constructor fills the fields from the settings it is given. Execute runs the dialog
 * through TUiSeams, and only on acceptance does ApplyTo write the fields back into the caller's
 * structures. UpdateManualFields keeps the manual fields enabled only while the manual button is
 * checked.
 */
#include "ui/online/form_proxy.h"

#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelko {

namespace {

constexpr int MIN_PORT = 1;
constexpr int MAX_PORT = 65535;
constexpr int DEFAULT_PORT = 80;

// A non-empty hint serves as both tooltip and status tip.
QLineEdit* NewLineEdit(const char* name, const std::string& text, const QString& hint = {}) {
    auto* edit = new QLineEdit(QStr(text));
    edit->setObjectName(QLatin1String(name));
    if (!hint.isEmpty()) {
        edit->setToolTip(hint);
        edit->setStatusTip(hint);
    }
    return edit;
}

QRadioButton* NewRadioButton(const char* name, const QString& caption, bool checked) {
    auto* button = new QRadioButton(caption);
    button->setObjectName(QLatin1String(name));
    button->setChecked(checked);
    return button;
}

// The automatic mode leaves the port at 0; the field shows the usual one instead.
int ShownPort(int port) {
    // Example: 0 shows 80, 8080 shows 8080, and 70000 shows 80.
    return port >= MIN_PORT && port <= MAX_PORT ? port : DEFAULT_PORT;
}

std::string FieldText(const QLineEdit* edit) {
    // Spaces around the text are dropped; the user name and password skip this and go through
    // untrimmed.
    return StdStr(edit->text().trimmed());
}

} // namespace

TFormProxy::TFormProxy(const TProxy& proxy, const TOnlineSettings& settings, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFormProxy"));
    setWindowTitle(tr("Параметры proxy-сервера"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormProxy::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormProxy::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildProxyGroup(proxy));
    layout->addWidget(BuildAddressGroup(settings));
    layout->addWidget(buttons);
    // Called once after the widgets are built, because toggled fires only on later changes and the
    // fields must match the starting mode.
    UpdateManualFields();
}

QGroupBox* TFormProxy::BuildProxyGroup(const TProxy& proxy) {
    // Any mode other than automatic or manual checks this button, so an unknown stored mode shows
    // as no proxy.
    rbProxyOff = NewRadioButton("rbProxyOff", tr("Не использовать proxy-сервер"),
                                proxy.Mode != PROXY_MODE_AUTO && proxy.Mode != PROXY_MODE_MANUAL);
    rbProxyAuto =
        NewRadioButton("rbProxyAuto", tr("Автоматический поиск сервера (возможны задержки)"),
                       proxy.Mode == PROXY_MODE_AUTO);
    rbProxyManual = NewRadioButton("rbProxyManual", tr("Ручной выбор proxy-сервера:"),
                                   proxy.Mode == PROXY_MODE_MANUAL);
    // toggled fires on uncheck as well, so leaving the manual choice disables the fields too.
    connect(rbProxyManual, &QRadioButton::toggled, this, &TFormProxy::UpdateManualFields);

    edServer = NewLineEdit("edServer", proxy.Server);
    edServer->setMinimumWidth(240);
    edPort = new QSpinBox;
    edPort->setObjectName(QStringLiteral("edPort"));
    // The spin box's range keeps the port within 1..65535.
    edPort->setRange(MIN_PORT, MAX_PORT);
    edPort->setValue(ShownPort(proxy.Port));
    // Items in the order of PROXY_HTTP .. PROXY_SOCKS5.
    cbType = new QComboBox;
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->addItems({QStringLiteral("HTTP"), QStringLiteral("HTTPS"), QStringLiteral("SOCKS4"),
                      QStringLiteral("SOCKS5")});
    // The combo index is the type value itself; a type out of range shows HTTP.
    cbType->setCurrentIndex(proxy.Type >= PROXY_HTTP && proxy.Type <= PROXY_SOCKS5 ? proxy.Type
                                                                                   : PROXY_HTTP);
    edUsername = NewLineEdit("edUsername", proxy.Username, tr("Имя пользователя (не обязательно)"));
    edPassword = NewLineEdit("edPassword", proxy.Password, tr("Пароль (не обязательно)"));
    edPassword->setEchoMode(QLineEdit::Password);

    manualFields_ = new QWidget;
    auto* fields = new QFormLayout(manualFields_);
    // The 20-pixel left margin sets the fields in under the manual radio button.
    fields->setContentsMargins(20, 0, 0, 0);
    fields->addRow(tr("Имя или адрес сервера:"), edServer);
    fields->addRow(tr("Порт:"), edPort);
    fields->addRow(tr("Тип:"), cbType);
    fields->addRow(tr("Имя пользователя:"), edUsername);
    fields->addRow(tr("Пароль:"), edPassword);

    auto* group = new QGroupBox;
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(rbProxyOff);
    layout->addWidget(rbProxyAuto);
    layout->addWidget(rbProxyManual);
    layout->addWidget(manualFields_);
    return group;
}

QGroupBox* TFormProxy::BuildAddressGroup(const TOnlineSettings& settings) {
    edDrawsSite = NewLineEdit("edDrawsSite", settings.DrawsSite);
    edProxyList = NewLineEdit("edProxyList", settings.ProxyListService);
    edCaFile = NewLineEdit("edCaFile", settings.CaFile);

    auto* group = new QGroupBox(tr("Адреса сервисов"));
    auto* fields = new QFormLayout(group);
    fields->addRow(tr("Сайт лотереи:"), edDrawsSite);
    fields->addRow(tr("Список proxy-серверов:"), edProxyList);
    fields->addRow(tr("Файл сертификатов (CA):"), edCaFile);
    return group;
}

// The fields (and their labels) take input only for the manual choice.
void TFormProxy::UpdateManualFields() {
    manualFields_->setEnabled(rbProxyManual->isChecked());
}

int TFormProxy::ChosenMode() const {
    if (rbProxyManual->isChecked()) return PROXY_MODE_MANUAL;
    if (rbProxyAuto->isChecked()) return PROXY_MODE_AUTO;
    // Off when neither the manual nor the automatic button is checked.
    return PROXY_MODE_OFF;
}

void TFormProxy::ApplyTo(TProxy& proxy, TOnlineSettings& settings) const {
    // The chosen mode and every manual field go to ApplyProxyChoice together; the combo index
    // passes as the type.
    ApplyProxyChoice(proxy, ChosenMode(), FieldText(edServer), edPort->value(),
                     StdStr(edUsername->text()), StdStr(edPassword->text()),
                     cbType->currentIndex());
    settings.DrawsSite = FieldText(edDrawsSite);
    settings.ProxyListService = FieldText(edProxyList);
    settings.CaFile = FieldText(edCaFile);
}

bool TFormProxy::Execute(QWidget* parent, TProxy& proxy, TOnlineSettings& settings) {
    // The dialog lives on the stack, and on rejection the caller's structures are left untouched.
    TFormProxy dialog(proxy, settings, parent);
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return false;
    dialog.ApplyTo(proxy, settings);
    return true;
}

} // namespace pelko
