/*
 * Builds the about dialog: an enlarged bold title, the version with its build date, the Qt version
 * at run and at build time, the licence note and links to whichever maker's pages are set. Link
 * clicks and the modal run both go through TUiSeams::Current(), by OpenUrl and ExecDialog, instead
 * of Qt itself.
 */
#include "ui/shell/form_about.h"

#include "core/program_version.h"

#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

QString LinksHtml(const TMakerLinks& links) {
    QString html;
    for (std::size_t i = 0; i < MAKER_LINKS.size(); ++i) {
        // Unset pages are skipped; with none set the result is empty and the constructor adds no
        // links label at all.
        if (links.Pages[i].empty()) continue;
        // URL and caption are HTML-escaped because they land inside an attribute and in rich text.
        const QString url = QStr(CompleteUrl(links.Pages[i])).toHtmlEscaped();
        html += QStringLiteral("<a href=\"%1\">%2</a><br>")
                    .arg(url, QStr(MakerLinkCaption(i)).toHtmlEscaped());
    }
    return html;
}

} // namespace

TFormAbout::TFormAbout(const QString& title, const TMakerLinks& links, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFormAbout"));
    setWindowTitle(tr("О программе"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(title);
    QFont font = caption->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    caption->setFont(font);
    layout->addWidget(caption);
    auto* version = new QLabel(VersionText());
    version->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(version);
    // qVersion() is the Qt loaded at run time, QT_VERSION_STR the headers the program was built
    // with.
    layout->addWidget(new QLabel(tr("Qt %1 (при сборке %2)").arg(QString::fromLatin1(qVersion()),
                                                              QStringLiteral(QT_VERSION_STR))));
    auto* licence = new QLabel(tr("Свободная программа: распространяется на условиях лицензии "
                                  "GNU General Public License версии 3 или более поздней, "
                                  "без каких-либо гарантий."));
    licence->setWordWrap(true);
    layout->addWidget(licence);
    const QString pages = LinksHtml(links);
    if (!pages.isEmpty()) {
        auto* label = new QLabel(pages);
        label->setObjectName(QStringLiteral("lblLinks"));
        label->setTextFormat(Qt::RichText);
        // With external opening off the label only emits linkActivated, so every clicked URL
        // reaches OpenUrl.
        label->setOpenExternalLinks(false);
        connect(label, &QLabel::linkActivated, this,
                [](const QString& url) { TUiSeams::Current().OpenUrl(QUrl(url)); });
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void TFormAbout::Execute(QWidget* parent, const QString& title, const TMakerLinks& links) {
    // The dialog lives on the stack for the length of ExecDialog and is destroyed when it returns.
    TFormAbout dialog(title, links, parent);
    TUiSeams::Current().ExecDialog(dialog);
}

QString TFormAbout::VersionText() {
    // The build date is parsed as ISO and shown in the current locale's short date format.
    const QDate built = QDate::fromString(QStringLiteral(PELKO_BUILD_DATE), Qt::ISODate);
    return tr("версия %1 от %2")
        .arg(QString::fromLatin1(ProgramVersion()), QLocale().toString(built, QLocale::ShortFormat));
}

} // namespace pelko
